/*
 * Checks what Scene::Instantiate copies and when the copy wakes. The first test copies a template
 * with a nested picture and label, and uses the pointers in Holder to show that OnCopied redirects
 * references inside the template, keeps those outside it, and runs before Awake. The second copies
 * an active template, whose copy wakes without a SetActive call.
 */
#include <gtest/gtest.h>

#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/text_label.h"

namespace engine {
namespace {

// Holds a reference to an image inside its template; a copy must point at its own copy.
struct Holder : Copyable<Holder, Behaviour> {
    Image* image = nullptr;
    SceneObject* outside = nullptr;
    // Points to a counter in the test, so a template and its copy would both add to the same
    // number.
    int* wakeups = nullptr;
    bool imageWasRemappedAtAwake = false;
    void Awake() override {
        if (wakeups != nullptr)
            ++*wakeups;
        // In a copy that was not yet remapped, image would still belong to the template's picture,
        // whose parent is the template and not this owner, so the result would be false.
        imageWasRemappedAtAwake = image != nullptr &&
                                  &image->Owner().GetScene() == &Owner().GetScene() &&
                                  image->Owner().Parent() == &Owner();
    }
    // Remap gives the counterpart in the copy for something inside the template and returns other
    // pointers unchanged, so both fields can go through it alike.
    void OnCopied(const CopyMap& map) override {
        image = map.Remap(image);
        outside = map.Remap(outside);
    }
};

TEST(Instantiate, CopiesChildrenComponentsAndRemapsReferences) {
    Scene scene;
    SceneObject& outside = scene.CreateObject("outside");
    SceneObject& templ = scene.CreateObject("Brick");
    // Done before Holder is added, so its Awake cannot run on the template and wakeups counts the
    // copy alone.
    templ.SetActive(false);
    templ.SetLocalScale({2, 2, 1});
    SceneObject& picture = templ.CreateChild("Picture");
    auto& image = picture.AddComponent<Image>();
    image.size = {101, 101};
    image.color = {1, 0, 0, 0.5f};
    picture.CreateChild("Label").AddComponent<TextLabel>().text = "8";
    int wakeups = 0;
    auto& holder = templ.AddComponent<Holder>();
    holder.wakeups = &wakeups;
    holder.image = &image;
    holder.outside = &outside;

    SceneObject& parent = scene.CreateObject("Factory");
    SceneObject& copy = scene.Instantiate(templ, &parent);
    copy.SetActive(true);

    EXPECT_EQ(copy.Parent(), &parent);
    EXPECT_EQ(copy.Name(), "Brick");
    EXPECT_EQ(copy.LocalScale(), (Vec3{2, 2, 1}));
    auto* copiedHolder = copy.GetComponent<Holder>();
    ASSERT_NE(copiedHolder, nullptr);
    ASSERT_NE(copiedHolder->image, &image);
    EXPECT_EQ(&copiedHolder->image->Owner(), copy.FindChild("Picture"));
    EXPECT_EQ(copiedHolder->image->color, image.color);
    EXPECT_EQ(copiedHolder->outside, &outside);  // outside the template: kept as is
    EXPECT_TRUE(copiedHolder->imageWasRemappedAtAwake);
    EXPECT_EQ(wakeups, 1);  // the copy woke once; the inactive template never did
    ASSERT_NE(copy.FindChild("Picture/Label"), nullptr);
    EXPECT_EQ(copy.FindChild("Picture/Label")->GetComponent<TextLabel>()->text, "8");

    // Changing the copy leaves the template alone.
    copiedHolder->image->size = {120, 120};
    EXPECT_EQ(image.size, (Vec2{101, 101}));
}

TEST(Instantiate, ActiveTemplateCopyWakesAtOnce) {
    Scene scene;
    SceneObject& templ = scene.CreateObject("t");
    int wakeups = 0;
    // AddComponent wakes this Holder while wakeups is still null, so the template counts nothing
    // and the 1 below comes from the copy.
    templ.AddComponent<Holder>().wakeups = &wakeups;
    SceneObject& copy = scene.Instantiate(templ);
    EXPECT_EQ(wakeups, 1);
    EXPECT_NE(copy.GetComponent<Holder>(), nullptr);
    // With no parent given, the copy goes under the scene's root.
    EXPECT_EQ(copy.Parent(), &scene.Root());
}

}  // namespace
}  // namespace engine
