/*
 * Checks how managers that live as scene components are found, created and forgotten.
 * SceneSingleton returns a manager already in the scene; if there is none, the first access builds
 * one on an object named "Main" and runs Init, unless no scene is running or strict mode is told
 * to abort. SimpleSceneSingleton creates nothing: it keeps the first instance and switches off
 * later ones. Registration belongs to the type, not to the test, so it has to be cleared whenever
 * a manager or its scene is destroyed, or the next test would meet a stale pointer.
 */
#include "game/core/scene_singleton.h"

#include <gtest/gtest.h>

#include <thread>

#include "game/core/simple_scene_singleton.h"
#include "tests/game/core/test_context.h"
#include "tests/support/log_capture.h"

// Test managers live at global scope, as the game's managers do, so messages carry plain names.
class TestManager : public SceneSingleton<TestManager> {
  public:
    // The count tells the two origins apart: a manager placed by hand stays at 0, one created on
    // demand reaches 1.
    void Init() override { ++inits; }
    int inits = 0;
};

// A manager whose Init and creation step reach its own Instance, as start-up code may.
class ReentrantManager : public SceneSingleton<ReentrantManager> {
  public:
    void Awake() override {
        // The base step comes first, so the lookup on the next line is made by a manager that has
        // already gone through its own wake-up.
        SceneSingleton::Awake();
        seenInAwake = Instance();
    }
    void Init() override { seenInInit = Instance(); }
    ReentrantManager* seenInAwake = nullptr;
    ReentrantManager* seenInInit = nullptr;
};

// Has no members of its own; its class name appears in the message logged when no instance exists.
class Lonely : public SimpleSceneSingleton<Lonely> {};

namespace {

using testing_support::LogCapture;
using Level = engine::log::Level;

class SceneSingletonTest : public ::testing::Test {
  protected:
    engine::Scene& Scene() { return *app.scene; }
    TestContext app;
};

TEST_F(SceneSingletonTest, PlacedManagerRegistersItselfWithoutInit) {
    auto& holder = Scene().CreateObject("Managers");
    auto& placed = holder.AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), &placed);
    EXPECT_EQ(placed.inits, 0);
    // "Main" is where on-demand managers go, so its absence shows that the lookup created nothing.
    EXPECT_EQ(Scene().Find("Main"), nullptr);
}

TEST_F(SceneSingletonTest, FirstAccessCreatesOnMainAndInitsOnce) {
    TestManager* created = TestManager::Instance();
    ASSERT_NE(created, nullptr);
    engine::SceneObject* main = Scene().Find("Main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(&created->Owner(), main);
    EXPECT_EQ(created->inits, 1);
    // A second access returns the same manager and must not run Init again.
    EXPECT_EQ(TestManager::Instance(), created);
    EXPECT_EQ(created->inits, 1);
    EXPECT_EQ(Scene().ObjectCount(), 1u);
}

TEST_F(SceneSingletonTest, ExistingMainObjectIsReused) {
    auto& main = Scene().CreateObject("Main");
    EXPECT_EQ(&TestManager::Instance()->Owner(), &main);
    EXPECT_EQ(Scene().ObjectCount(), 1u);
    EXPECT_EQ(TestManager::FindSceneObjectOrCreate("Main"), &main);
    // A name not yet in the scene gives a new object with that name, where the line above got the
    // existing one back.
    EXPECT_EQ(TestManager::FindSceneObjectOrCreate("Other")->Name(), "Other");
}

TEST_F(SceneSingletonTest, DestroyedManagerIsNoLongerReturned) {
    auto& holder = Scene().CreateObject("Managers");
    auto& placed = holder.AddComponent<TestManager>();
    ASSERT_EQ(TestManager::Instance(), &placed);
    Scene().Destroy(holder);
    // The holder has to be really gone before the lookup; Instance then builds a replacement on
    // "Main", which gets an Init of its own.
    Scene().FlushDestroyed();
    TestManager* next = TestManager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Owner().Name(), "Main");
    EXPECT_EQ(next->inits, 1);
}

TEST_F(SceneSingletonTest, LaterDuplicateStaysUnregisteredAndItsDestroyKeepsTheFirst) {
    auto& first = Scene().CreateObject("A").AddComponent<TestManager>();
    auto& duplicateObject = Scene().CreateObject("B");
    duplicateObject.AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), &first);
    Scene().Destroy(duplicateObject);
    Scene().FlushDestroyed();
    // The duplicate was never the registered instance, so its destruction must leave the
    // registration alone. Clearing it without comparing would make this lookup depend on a new
    // search.
    EXPECT_EQ(TestManager::Instance(), &first);
    EXPECT_EQ(Scene().Find("Main"), nullptr);
}

TEST_F(SceneSingletonTest, ManagerOnHiddenObjectIsFoundNotDuplicated) {
    auto& hidden = Scene().CreateObject("Hidden");
    // Hidden before the manager is added, so the manager does not wake and cannot register itself.
    // Instance has to find it by searching inactive objects too, or it would create a second one.
    hidden.SetActive(false);
    auto& placed = hidden.AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), &placed);
    EXPECT_EQ(placed.inits, 0);
    // Never woken, so it has no OnDestroy: freeing it must still unregister it.
    Scene().Destroy(hidden);
    Scene().FlushDestroyed();
    EXPECT_EQ(TestManager::Instance()->Owner().Name(), "Main");
}

TEST_F(SceneSingletonTest, TearingDownTheSceneUnregisters) {
    TestManager* old = TestManager::Instance();
    ASSERT_NE(old, nullptr);
    // The assignment frees the old scene together with its manager. The context holds a raw
    // pointer to that scene, so it must be redirected before the next lookup.
    app.scene = std::make_unique<engine::Scene>();
    app.context.scene = app.scene.get();
    TestManager* fresh = TestManager::Instance();
    ASSERT_NE(fresh, nullptr);
    // Checks the owning scene instead of comparing with the old pointer, since a new manager may
    // be given the same address as the freed one.
    EXPECT_EQ(&fresh->Owner().GetScene(), app.scene.get());
    EXPECT_EQ(fresh->inits, 1);
}

// Both lookups happen while the outer Instance call is still creating the manager. They must
// return that same object; starting another creation would recurse or leave two managers.
TEST_F(SceneSingletonTest, InitAndAwakeMayReachTheirOwnInstance) {
    ReentrantManager* manager = ReentrantManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->seenInAwake, manager);
    EXPECT_EQ(manager->seenInInit, manager);
}

TEST_F(SceneSingletonTest, StrictModeReportsOnDemandCreationOnly) {
    // Strict mode is a global setting, so it is switched off again below, before the checks.
    SceneSingletonSettings::SetStrict(true, SceneSingletonSettings::OnMissing::LogAndCreate);
    LogCapture log;
    auto& placed = Scene().CreateObject("Managers").AddComponent<TestManager>();
    EXPECT_EQ(TestManager::Instance(), &placed);
    // A manager placed in the scene is no cause for a report; only the one created on demand is
    // logged.
    EXPECT_TRUE(log.Lines().empty());
    ReentrantManager::Instance();
    SceneSingletonSettings::SetStrict(false);
    EXPECT_EQ(
        log.At(Level::Error),
        std::vector<std::string>{"ReentrantManager.Instance: not in the scene; created on demand"});
}

// An unattended run stops at the first manager missing from the scene, saying which.
TEST_F(SceneSingletonTest, StrictModeStopsAtAMissingManagerWhenToldTo) {
    // In this style the child process runs the test again from its start instead of going on from
    // a fork, so the placed manager exists there as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto& placed = Scene().CreateObject("Managers").AddComponent<TestManager>();
    // Strict mode is switched on inside the statement, which runs in the child, so this process
    // keeps its setting, as the last check confirms. The placed manager is looked up first to show
    // that only the missing one stops the run.
    EXPECT_DEATH(
        {
            SceneSingletonSettings::SetStrict(true, SceneSingletonSettings::OnMissing::Abort);
            EXPECT_EQ(TestManager::Instance(), &placed);
            ReentrantManager::Instance();
        },
        "ReentrantManager.Instance: not in the scene; stopping");
    EXPECT_FALSE(SceneSingletonSettings::Strict());
}

TEST_F(SceneSingletonTest, WithoutASceneThereIsNoInstance) {
    LogCapture log;
    app.context.scene = nullptr;
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(TestManager::FindSceneObjectOrCreate("Main"), nullptr);
    EXPECT_TRUE(log.Has(Level::Error, "TestManager.Instance: no scene is running"));
    // Puts the scene back, so that teardown runs with the context as the fixture set it up.
    app.context.scene = app.scene.get();
}

TEST_F(SceneSingletonTest, TwoThreadsAskingAtOnceGetOneManager) {
    // Each thread writes its own slot and the slots are read after both joins, so the array needs
    // no lock.
    TestManager* seen[2] = {};
    std::thread a([&] { seen[0] = TestManager::Instance(); });
    std::thread b([&] { seen[1] = TestManager::Instance(); });
    a.join();
    b.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(Scene().FindComponents<TestManager>().size(), 1u);
    // One component in the scene is not enough; Init must also have run a single time, whichever
    // thread came first.
    EXPECT_EQ(seen[0]->inits, 1);
}

TEST_F(SceneSingletonTest, SimpleSingletonKeepsTheFirstAndSwitchesOffLaterOnes) {
    auto& first = Scene().CreateObject("A").AddComponent<Lonely>();
    auto& second = Scene().CreateObject("B").AddComponent<Lonely>();
    EXPECT_EQ(Lonely::Instance(), &first);
    EXPECT_TRUE(first.Enabled());
    EXPECT_FALSE(second.Enabled());
    EXPECT_FALSE(second.CheckInstance());
}

TEST_F(SceneSingletonTest, SimpleSingletonWithNoneLogsIsNothing) {
    LogCapture log;
    EXPECT_EQ(Lonely::Instance(), nullptr);
    EXPECT_EQ(log.At(Level::Error), std::vector<std::string>{"Lonelyis nothing"});
    // Unlike SceneSingleton, a failed lookup leaves the scene untouched, with no "Main" object
    // added.
    EXPECT_EQ(Scene().ObjectCount(), 0u);
}

TEST_F(SceneSingletonTest, SimpleSingletonForgetsADestroyedInstance) {
    auto& holder = Scene().CreateObject("A");
    holder.AddComponent<Lonely>();
    Scene().Destroy(holder);
    Scene().FlushDestroyed();
    LogCapture log;
    EXPECT_EQ(Lonely::Instance(), nullptr);
    // With the first instance destroyed, this one counts as the first: it is registered and stays
    // enabled instead of being switched off as a duplicate.
    auto& next = Scene().CreateObject("B").AddComponent<Lonely>();
    EXPECT_EQ(Lonely::Instance(), &next);
    EXPECT_TRUE(next.Enabled());
}

}  // namespace
