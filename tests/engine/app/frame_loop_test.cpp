/*
 * Runs an App over a headless backend and checks what one frame does and in what order. The first
 * tests share a journal: the backend notes drawing and presenting, a Scheduler component notes its
 * update, its deferred callbacks and its destruction, and the test compares the list. The rest
 * check the fixed-step clock, the installed context, lifecycle events, work posted from another
 * thread and seeded randomness. Journals and backends are declared before the App, so they outlive
 * the objects that write to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/app/app.h"
#include "engine/backend/headless/headless_backend.h"

namespace engine {
namespace {

// A backend that notes when the loop draws and presents.
class JournalBackend : public HeadlessBackend {
  public:
    // Keeps a reference, so the journal must outlive the backend.
    explicit JournalBackend(std::vector<std::string>& journal) : journal_(journal) {}
    void Draw(const render::DrawList&) override { journal_.push_back("draw"); }
    void Present() override { journal_.push_back("present"); }

  private:
    std::vector<std::string>& journal_;
};

// On its first update it schedules one of each kind of deferred work.
struct Scheduler : Copyable<Scheduler, Behaviour> {
    // Must be set before the first update, which uses it unchecked; the destructor does check, so
    // a component that never got a journal can still be freed.
    std::vector<std::string>* journal = nullptr;
    void Update(float) override {
        journal->push_back("update");
        if (scheduled)
            return;
        // Set before anything is scheduled, so later updates only note themselves and return.
        scheduled = true;
        Context& c = Current();
        // A tween of zero length still completes through its callback, later in the same frame:
        // after the update and before the drawing.
        c.tweens->MoveLocal(Owner(), {1, 0, 0}, 0).OnComplete([this] {
            journal->push_back("tween");
        });
        c.routines->WaitFrame(Owner(), [this] { journal->push_back("next-frame"); });
        c.routines->WaitEndOfFrame(Owner(), [this] {
            journal->push_back("end-of-frame");
            // Destroying the owner from its own callback does not free it on the spot: "freed"
            // comes after "present" in the expected journal.
            Owner().GetScene().Destroy(Owner());
        });
    }
    ~Scheduler() override {
        if (journal != nullptr)
            journal->push_back("freed");
    }
    bool scheduled = false;
};

TEST(FrameLoop, RunsTheStepsOfAFrameInOrder) {
    std::vector<std::string> journal;
    JournalBackend backend(journal);
    App app(backend, 1);
    app.GetScene().CreateObject("o").AddComponent<Scheduler>().journal = &journal;
    app.RunFrame();
    // "next-frame" is missing because the owner is gone before that wait comes due.
    const std::vector<std::string> expected{"update",       "tween",   "draw",
                                            "end-of-frame", "present", "freed"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(app.GetScene().ObjectCount(), 0u);
}

TEST(FrameLoop, OneFrameWaitStartedInAFrameFiresInTheNextOne) {
    std::vector<std::string> journal;
    JournalBackend backend(journal);
    App app(backend, 1);
    app.GetScene().CreateObject("o").AddComponent<Scheduler>().journal = &journal;
    app.RunFrame();
    journal.clear();
    app.RunFrame();
    // The scheduler's object was freed at the end of the first frame, so its one-frame wait
    // died with it; a wait on a live owner fires before this frame's drawing.
    EXPECT_EQ(journal, (std::vector<std::string>{"draw", "present"}));

    SceneObject& owner = app.GetScene().CreateObject("owner");
    // Work started between frames belongs to the frame that starts next (its poll step).
    app.GetRoutines().WaitFrame(owner, [&] { journal.push_back("next-frame"); });
    journal.clear();
    app.RunFrame();
    // A wait of one frame made between frames counts from the coming frame, so this run stays
    // silent and the callback fires in the run after it.
    EXPECT_EQ(journal, (std::vector<std::string>{"draw", "present"}));
    journal.clear();
    app.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"next-frame", "draw", "present"}));
}

TEST(FrameLoop, FixedStepClockAndContextInstallation) {
    HeadlessBackend backend;
    EXPECT_FALSE(HasCurrent());
    {
        // The inner scope ends the App before the last check: constructing it installs the current
        // context, and destroying it takes the context away again.
        App app(backend, 1);
        EXPECT_EQ(&Current(), &app.Services());
        app.Run(30);
        EXPECT_EQ(app.Clock().FrameCount(), 30);
        // Thirty steps of 1/30 s make one second; the tolerance leaves room for rounding in the
        // sum.
        EXPECT_NEAR(app.Clock().Time(), 1.0, 1e-5);
        EXPECT_FLOAT_EQ(app.Clock().DeltaTime(), 1.0f / 30.0f);
    }
    EXPECT_FALSE(HasCurrent());
}

TEST(FrameLoop, LifecycleEventsReachListenersAndQuitEndsTheLoop) {
    HeadlessBackend backend;
    App app(backend, 1);
    std::vector<AppEvent> seen;
    app.GetLifecycle().Subscribe([&](AppEvent e) { seen.push_back(e); });
    backend.beforeFrame = [](long frame, Input&, Lifecycle& lifecycle) {
        if (frame == 2)
            lifecycle.Notify(AppEvent::Pause);
        if (frame == 3)
            lifecycle.Notify(AppEvent::Pause);  // repeated: reported once
        if (frame == 4)
            lifecycle.Notify(AppEvent::Resume);
        if (frame == 5)
            lifecycle.RequestQuit();
    };
    app.Run(100);
    // The quit requested when the hook is given frame 5 stops the loop at a count of 6, well short
    // of the 100 frames asked for.
    EXPECT_EQ(app.Clock().FrameCount(), 6);
    const std::vector<AppEvent> expected{AppEvent::Pause, AppEvent::Resume, AppEvent::Quit};
    EXPECT_EQ(seen, expected);
}

TEST(FrameLoop, WorkPostedFromAnotherThreadRunsOnTheFrameThread) {
    HeadlessBackend backend;
    App app(backend, 1);
    std::thread::id ranOn;
    int runs = 0;
    std::thread worker([&] {
        app.Services().mainThread->Post([&] {
            ranOn = std::this_thread::get_id();
            ++runs;
        });
    });
    // Joining first makes sure the work is already posted when the next line finds that it has not
    // run. The callback runs later on this thread, so plain variables are enough for its results.
    worker.join();
    EXPECT_EQ(runs, 0);  // nothing runs until the next frame
    app.RunFrame();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// Moves by a random amount every frame: the same seed must give the same path.
struct Wanderer : Copyable<Wanderer, Behaviour> {
    void Update(float) override {
        Vec3 p = Owner().LocalPosition();
        // Draws from the current context's generator, so the path depends on the seed given to the
        // App that is running.
        p.x += Current().random->Range(-1.0f, 1.0f);
        Owner().SetLocalPosition(p);
    }
};

TEST(FrameLoop, SameSeedSameRun) {
    // Each call builds its own backend and App, so no generator state carries over from one run to
    // the next. The position is read while the App, which owns the object, still exists.
    auto run = [](uint64_t seed) {
        HeadlessBackend backend;
        App app(backend, seed);
        SceneObject& o = app.GetScene().CreateObject("w");
        o.AddComponent<Wanderer>();
        app.Run(50);
        return o.LocalPosition().x;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

}  // namespace
}  // namespace engine
