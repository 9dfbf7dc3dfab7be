/*
 * Pins down when a Scene calls the lifecycle methods of its behaviours. Recorder writes a tagged
 * line for each call into the fixture's journal, and the tests drive the scene by hand with
 * UpdateBehaviours and FlushDestroyed, then compare the journal with the expected steps.
 * SelfDestroyer and Spawner change the scene from inside Update, which shows that removal waits
 * for the flush and that new objects wait for the next pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace engine {
namespace {

// Records every lifecycle step it receives into a shared journal.
struct Recorder : Copyable<Recorder, Behaviour> {
    Recorder(std::vector<std::string>* j, std::string t) : journal(j), tag(std::move(t)) {}
    std::vector<std::string>* journal;
    std::string tag;
    void Note(const char* step) const { journal->push_back(tag + ":" + step); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update(float) override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class BehaviourLifecycle : public ::testing::Test {
  protected:
    // On an active object Awake and OnEnable run inside AddComponent, so they are already in the
    // journal when this returns.
    Recorder& Add(SceneObject& object, std::string tag) {
        return object.AddComponent<Recorder>(&journal, std::move(tag));
    }
    Scene scene;
    std::vector<std::string> journal;
};

TEST_F(BehaviourLifecycle, StepsRunInOrderAndOnlyOnce) {
    SceneObject& object = scene.CreateObject("o");
    Add(object, "r");
    scene.UpdateBehaviours(0.1f);
    scene.UpdateBehaviours(0.1f);
    // Turning the object off and on repeats OnDisable and OnEnable, but not Awake or Start.
    object.SetActive(false);
    object.SetActive(true);
    scene.Destroy(object);
    scene.UpdateBehaviours(0.1f);  // destroyed objects are not updated
    scene.FlushDestroyed();
    const std::vector<std::string> expected{"r:Awake",    "r:OnEnable",  "r:Start",
                                            "r:Update",   "r:Update",    "r:OnDisable",
                                            "r:OnEnable", "r:OnDisable", "r:OnDestroy"};
    EXPECT_EQ(journal, expected);
}

TEST_F(BehaviourLifecycle, InactiveObjectWakesOnFirstActivation) {
    SceneObject& parent = scene.CreateObject("p");
    parent.SetActive(false);
    SceneObject& child = parent.CreateChild("c");
    journal.clear();
    Add(child, "c");
    EXPECT_TRUE(journal.empty());
    // The child's own flag was never turned off: it was held back by its parent alone, so
    // activating the parent wakes it. Start is absent because no update pass has run.
    parent.SetActive(true);
    const std::vector<std::string> expected{"c:Awake", "c:OnEnable"};
    EXPECT_EQ(journal, expected);
}

TEST_F(BehaviourLifecycle, DisabledBehaviourIsNotUpdated) {
    SceneObject& object = scene.CreateObject("o");
    auto& r = Add(object, "r");
    r.SetEnabled(false);
    // Drops the steps from adding and disabling, so that what follows shows only the effect of the
    // passes.
    journal.clear();
    scene.UpdateBehaviours(0.1f);
    EXPECT_TRUE(journal.empty());
    r.SetEnabled(true);
    // Start was held back while the behaviour was disabled, and now comes just before its first
    // Update.
    scene.UpdateBehaviours(0.1f);
    const std::vector<std::string> expected{"r:OnEnable", "r:Start", "r:Update"};
    EXPECT_EQ(journal, expected);
}

TEST_F(BehaviourLifecycle, NeverWokenObjectGetsNoOnDestroy) {
    SceneObject& object = scene.CreateObject("o");
    object.SetActive(false);
    // The object is already inactive, so Awake does not run, and destroying it then skips both
    // OnDisable and OnDestroy.
    Add(object, "r");
    scene.Destroy(object);
    scene.FlushDestroyed();
    EXPECT_TRUE(journal.empty());
}

// Destroys its own object from inside Update; the object must stay valid until the frame ends.
struct SelfDestroyer : Copyable<SelfDestroyer, Behaviour> {
    int updates = 0;
    void Update(float) override {
        ++updates;
        Owner().GetScene().Destroy(Owner());
        Owner().SetName("still-here");  // touching the object after the request is safe
    }
};

TEST_F(BehaviourLifecycle, DestroyRequestedInsideCallbackIsDeferred) {
    SceneObject& object = scene.CreateObject("o");
    auto& s = object.AddComponent<SelfDestroyer>();
    scene.UpdateBehaviours(0.1f);
    EXPECT_EQ(s.updates, 1);
    EXPECT_EQ(object.Name(), "still-here");
    // The object still exists but is marked as destroyed, so this pass skips it and updates stays
    // at 1.
    scene.UpdateBehaviours(0.1f);
    EXPECT_EQ(s.updates, 1);
    // From here on the references object and s dangle; only the scene may be asked. The count of 0
    // also shows that the root is not counted.
    scene.FlushDestroyed();
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// Creates a new object during Update; it must wait for the next pass.
struct Spawner : Copyable<Spawner, Behaviour> {
    std::vector<std::string>* journal = nullptr;
    void Update(float) override {
        Owner().GetScene().CreateObject("spawned").AddComponent<Recorder>(journal, "new");
        // Without this the second pass would spawn another recorder and add its steps to the
        // journal.
        SetEnabled(false);
    }
};

TEST_F(BehaviourLifecycle, ObjectsCreatedDuringPassWaitForNextPass) {
    scene.CreateObject("s").AddComponent<Spawner>().journal = &journal;
    scene.UpdateBehaviours(0.1f);
    // Waking is not delayed: it happens within the spawning Update. Only Start and Update wait for
    // the next pass.
    const std::vector<std::string> woken{"new:Awake", "new:OnEnable"};
    EXPECT_EQ(journal, woken);
    scene.UpdateBehaviours(0.1f);
    const std::vector<std::string> expected{"new:Awake", "new:OnEnable", "new:Start", "new:Update"};
    EXPECT_EQ(journal, expected);
}

}  // namespace
}  // namespace engine
