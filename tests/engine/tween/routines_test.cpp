/*
 * Steps a scene and its Routines through simulated frames and checks in which frame and order the
 * waiting callbacks run. The fixture's Frame fixes the order of the steps, and Log writes entries
 * such as "half@16" to events, which the tests compare with the expected list. The later tests
 * cover what cancels a routine: a stopped handle, StopAll, or an owner that is destroyed or
 * inactive.
 */
#include "engine/tween/routines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

class RoutinesTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 30;

    // One frame in the app's order: behaviours (here `behaviourStep`), timed routines, drawing,
    // end-of-frame routines, deferred destroys.
    void Frame(const std::function<void()>& behaviourStep = {}) {
        // Counted before anything runs, so the first frame is 1 and callbacks in every step of a
        // frame see the same number.
        ++frame;
        if (behaviourStep)
            behaviourStep();
        routines.Update(kStep);
        routines.RunEndOfFrame();
        scene.FlushDestroyed();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // A callback that logs its name with the frame it ran in.
    std::function<void()> Log(const std::string& name) {
        // The name is copied, but the frame is read when the callback runs, not when the wait
        // starts.
        return [this, name] { events.push_back(name + "@" + std::to_string(frame)); };
    }

    // Declared before routines and owner, which both refer to it; members are destroyed in reverse
    // order, so it also outlives routines.
    Scene scene;
    Routines routines{scene};
    SceneObject& owner = scene.CreateObject("owner");
    int frame = 0;
    std::vector<std::string> events;
};

TEST_F(RoutinesTest, WaitsOfEachKindFireInTheirOwnStepsOfTheFrames) {
    Frame([&] {
        routines.WaitSeconds(owner, 0.05f, Log("seconds"));
        routines.WaitFrame(owner, Log("frame"));
        routines.WaitEndOfFrame(owner, Log("end"));
    });
    EXPECT_EQ(events, (std::vector<std::string>{"end@1"}));
    Frame();
    // 0.05 s counts from the frame after the start: due after two steps, in frame 3.
    EXPECT_EQ(events, (std::vector<std::string>{"end@1", "frame@2"}));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"end@1", "frame@2", "seconds@3"}));
}

TEST_F(RoutinesTest, SecondsWaitFiresWhenTheTimeSinceItsStartReachesTheWait) {
    Frame([&] { routines.WaitSeconds(owner, 0.5f, Log("half")); });
    // 0.5 s is 15 steps of 1/30 s, counted from frame 2. These frames end with frame 15, after 14
    // steps, so the wait is due one frame later.
    Frames(14);
    EXPECT_TRUE(events.empty());
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"half@16"}));
}

TEST_F(RoutinesTest, DueRoutinesFireInTheOrderTheyWereStarted) {
    Frame([&] {
        routines.WaitSeconds(owner, 0.02f, Log("a"));
        routines.WaitFrame(owner, Log("b"));
        // A wait of zero still skips the frame it started in, and it keeps its place between b and
        // d.
        routines.WaitSeconds(owner, 0, Log("c"));
        routines.WaitFrame(owner, Log("d"));
    });
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"a@2", "b@2", "c@2", "d@2"}));
}

TEST_F(RoutinesTest, RoutinesStartedByACallbackWaitForTheirOwnNextStep) {
    Frame([&] {
        routines.WaitFrame(owner, [&] {
            Log("frame")();
            routines.WaitFrame(owner, Log("chained frame"));
            // Started during the timed step of frame 2, so the end of that same frame is still
            // ahead and it fires there. The one chained inside it starts during the end-of-frame
            // step and has to wait for frame 3.
            routines.WaitEndOfFrame(owner, [&] {
                Log("end")();
                routines.WaitEndOfFrame(owner, Log("chained end"));
            });
        });
    });
    Frames(3);
    EXPECT_EQ(events,
              (std::vector<std::string>{"frame@2", "end@2", "chained frame@3", "chained end@3"}));
    EXPECT_EQ(routines.ActiveCount(), 0u);
}

TEST_F(RoutinesTest, StoppedRoutinesNeverFire) {
    SceneObject& other = scene.CreateObject("other");
    RoutineHandle stopped = routines.WaitFrame(owner, Log("stopped"));
    routines.WaitSeconds(owner, 0.1f, Log("owner's"));
    routines.WaitSeconds(other, 0.1f, Log("other's"));
    EXPECT_TRUE(stopped.IsActive());
    stopped.Stop();
    EXPECT_FALSE(stopped.IsActive());
    routines.StopAll(owner);
    Frames(10);
    // Started before frame 1, which does not count towards the wait; the three steps that make 0.1
    // s are frames 2, 3 and 4. Stopping the routines of owner leaves this one running.
    EXPECT_EQ(events, (std::vector<std::string>{"other's@4"}));
    stopped.Stop();  // harmless once gone
    RoutineHandle{}.Stop();
}

TEST_F(RoutinesTest, DestroyedOwnerDropsItsRoutines) {
    RoutineHandle handle = routines.WaitFrame(owner, Log("frame"));
    routines.WaitEndOfFrame(owner, Log("end"));
    // The object is flushed at the end of the frame, after the end-of-frame step. The "end"
    // routine would be due before that, so the pending destroy alone must already hold it back.
    Frame([&] { scene.Destroy(owner); });
    EXPECT_FALSE(handle.IsActive());
    Frames(3);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(routines.ActiveCount(), 0u);
}

TEST_F(RoutinesTest, DeactivatedOwnerDropsItsRoutinesEvenIfReactivatedLater) {
    SceneObject& child = owner.CreateChild("child");
    routines.WaitSeconds(child, 0.2f, Log("child"));
    // The parent is deactivated, so the child that owns the routine becomes inactive through it.
    Frame([&] { owner.SetActive(false); });
    owner.SetActive(true);
    // 0.2 s is six steps and would have been due in frame 7; running to frame 11 shows that
    // reactivation does not revive it.
    Frames(10);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(routines.ActiveCount(), 0u);
}

TEST_F(RoutinesTest, StartingOnAnInactiveOwnerIsRefusedWithAWarning) {
    std::vector<std::string> warnings;
    log::Sink previous = log::SetSink([&](log::Level level, std::string_view message) {
        if (level == log::Level::Warning)
            warnings.emplace_back(message);
    });
    owner.SetActive(false);
    RoutineHandle handle = routines.WaitFrame(owner, Log("frame"));
    // The sink refers to the local vector, so it must be replaced before the test ends.
    log::SetSink(previous);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(warnings.size(), 1u);
    owner.SetActive(true);
    Frames(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(RoutinesTest, CallbackMayDestroyItsOwnerAndStopLaterRoutines) {
    RoutineHandle later;
    routines.WaitFrame(owner, [&] {
        Log("first")();
        // Both waits are due in frame 2 and fire in start order, so this stops a routine that is
        // already due in the same update. The handle is captured by reference because it is
        // assigned after this callback is registered.
        later.Stop();
        scene.Destroy(owner);
    });
    later = routines.WaitFrame(owner, Log("later"));
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"first@2"}));
}

}  // namespace
}  // namespace engine
