/*
 * Checks how a scene's object tree handles activity, positions, parentage, lookup and destruction.
 * The tests each build a Scene of their own, change it through the references that CreateObject
 * and CreateChild return, and then compare what the objects and the scene's searches report. No
 * state passes from one test to the next, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace engine {
namespace {

// Two flags are told apart here: the child's own stays true while its parent is off, and only the
// combined one turns false. Find goes by the combined flag, so switching the parent back on is
// enough to make the child findable again.
TEST(SceneTree, ActivationFollowsAncestors) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = parent.CreateChild("child");
    parent.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(scene.Find("child"), nullptr);
    EXPECT_EQ(scene.FindIncludingInactive("child"), &child);
    parent.SetActive(true);
    EXPECT_EQ(scene.Find("child"), &child);
}

TEST(SceneTree, WorldPositionThroughScaledRotatedParent) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("parent");
    parent.SetLocalPosition({100, 50, 0});
    parent.SetLocalScale({2, 2, 1});
    parent.SetLocalRotation(90);
    SceneObject& child = parent.CreateChild("child");
    child.SetLocalPosition({10, 0, 0});
    // Scale applies first, then rotation, then translation: (10, 0) is doubled to (20, 0), turned
    // by 90 degrees to (0, 20), and moved by (100, 50) to (100, 70).
    const Vec3 world = child.WorldPosition();
    EXPECT_NEAR(world.x, 100, 1e-3);
    EXPECT_NEAR(world.y, 70, 1e-3);
    // The setter has to run the same steps backwards: the offset (-100, -50) turned back by 90
    // degrees is (-50, 100), and halved it is (-25, 50), hence the local x of -25.
    child.SetWorldPosition({0, 0, 0});
    EXPECT_NEAR(child.WorldPosition().x, 0, 1e-3);
    EXPECT_NEAR(child.WorldPosition().y, 0, 1e-3);
    EXPECT_NEAR(child.LocalPosition().x, -25, 1e-3);
}

TEST(SceneTree, ReparentKeepsWorldPositionWhenAsked) {
    Scene scene;
    SceneObject& a = scene.CreateObject("a");
    a.SetLocalPosition({10, 0, 0});
    SceneObject& b = scene.CreateObject("b");
    b.SetLocalPosition({-5, 5, 0});
    SceneObject& child = a.CreateChild("child");
    // With true the world position (10, 0, 0) is held, so the local one becomes (10, 0, 0) - (-5,
    // 5, 0) = (15, -5, 0). The later call with false carries those local numbers over unchanged.
    child.SetParent(&b, true);
    EXPECT_EQ(child.Parent(), &b);
    EXPECT_EQ(child.WorldPosition(), (Vec3{10, 0, 0}));
    child.SetParent(&a, false);
    EXPECT_EQ(child.LocalPosition(), (Vec3{15, -5, 0}));
    // A parent cannot move under its own descendant.
    a.SetParent(&child);
    EXPECT_EQ(a.Parent(), &scene.Root());
}

TEST(SceneTree, FindChildByPathAndSiblingOrder) {
    Scene scene;
    SceneObject& panel = scene.CreateObject("Panel");
    SceneObject& first = panel.CreateChild("Buttons");
    SceneObject& ok = first.CreateChild("Ok");
    SceneObject& second = panel.CreateChild("Title");
    EXPECT_EQ(panel.FindChild("Buttons/Ok"), &ok);
    // FindChild resolves a path from the panel's direct children, so a grandchild's bare name does
    // not match. FindDescendant searches deeper.
    EXPECT_EQ(panel.FindChild("Ok"), nullptr);
    EXPECT_EQ(panel.FindDescendant("Ok"), &ok);
    second.SetSiblingIndex(0);
    EXPECT_EQ(panel.Children()[0].get(), &second);
    second.SetAsLastSibling();
    EXPECT_EQ(panel.Children()[1].get(), &second);
}

// A minimal component whose value tells which object a search returned.
struct Marker : Copyable<Marker> {
    int value = 0;
};

TEST(SceneTree, FindComponentSkipsInactiveUnlessAsked) {
    Scene scene;
    SceneObject& hidden = scene.CreateObject("hidden");
    hidden.AddComponent<Marker>().value = 1;
    hidden.SetActive(false);
    EXPECT_EQ(scene.FindComponent<Marker>(), nullptr);
    ASSERT_NE(scene.FindComponent<Marker>(true), nullptr);
    scene.CreateObject("shown").AddComponent<Marker>().value = 2;
    // The hidden marker was created first, so getting 2 shows that it is passed over, not merely
    // found later.
    EXPECT_EQ(scene.FindComponent<Marker>()->value, 2);
    EXPECT_EQ(scene.FindComponents<Marker>(true).size(), 2u);
}

TEST(SceneTree, DestroyIsDeferredAndIdsAreNotReused) {
    Scene scene;
    std::vector<uint64_t> freed;
    scene.AddDestroyListener([&](uint64_t id) { freed.push_back(id); });
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = parent.CreateChild("child");
    const uint64_t parentId = parent.Id(), childId = child.Id();
    scene.Destroy(parent);
    scene.Destroy(child);  // already marked through its parent: harmless
    EXPECT_EQ(scene.Find("parent"), nullptr);
    EXPECT_EQ(scene.FindById(childId), nullptr);
    // The root is not counted: two objects were created and the count is 2, then 0 after the
    // flush.
    EXPECT_EQ(scene.ObjectCount(), 2u);  // still allocated until the end of the frame
    scene.FlushDestroyed();
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(freed.size(), 2u);
    // The new object comes after the flush, when the old id would be free to hand out again.
    EXPECT_NE(scene.CreateObject("again").Id(), parentId);
}

}  // namespace
}  // namespace engine
