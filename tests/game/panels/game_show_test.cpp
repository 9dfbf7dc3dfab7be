/*
 * Drives a GameShow panel through its entrance and exit one frame at a time. A test fills the
 * move, fade and scale lists, calls Init, which puts the objects at their hidden values and
 * deactivates the panel, and then calls Open or Close with a callback and a delay. UIState changes
 * inside the call, while the callback and the hiding of the panel wait for the tweens. The tests
 * count frames up to the callback and read the objects afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/scene/image.h"
#include "engine/scene/text_label.h"
#include "game/panels/GameShow.h"

namespace {

// A panel that counts its refreshes.
class CountingPanel : public engine::Copyable<CountingPanel, GameShow> {
  public:
    int refreshes = 0;
    void Refresh() override { ++refreshes; }
};

// One panel with one child per entry kind, on the headless frame loop (30 frames a second).
class GameShowTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 30.0f;

    GameShowTest() {
        engine::SceneObject& root = app_.GetScene().CreateObject("Panel");
        panel = &root.AddComponent<CountingPanel>();
        mover = &root.CreateChild("Mover");
        fader = &root.CreateChild("Fader");
        image = &fader->AddComponent<engine::Image>();
        label = &root.CreateChild("Label").AddComponent<engine::TextLabel>();
        scaler = &root.CreateChild("Scaler");
    }

    void AddMove(float time, float delay) {
        // The first value is the shown one and the second the hidden one, here 500 units lower.
        // Fades and scales use the same order.
        panel->m_ShowList.push_back({mover, {0, 0, 0}, {0, -500, 0}, time, delay});
    }
    void AddFade(engine::SceneObject* object, float time, float delay) {
        panel->m_ShowAphlaList.push_back({object, {1, 1, 1, 1}, {0, 0, 0, 0}, time, delay});
    }
    void AddScale(float time, float delay) {
        panel->m_ShowScaleList.push_back({scaler, {1, 1, 1}, {0, 0, 0}, time, delay});
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            app_.RunFrame();
    }
    // Frames run until `count` reaches `target`; -1 when it does not within `limit` frames.
    int FramesUntil(const int& count, int target, int limit = 300) {
        // The count is tested before a frame runs, so a callback made inside Open or Close itself
        // would give 0.
        for (int frame = 0; frame <= limit; ++frame) {
            if (count >= target)
                return frame;
            app_.RunFrame();
        }
        return -1;
    }
    // Rounds a part frame up: 0.5 s is 15 frames, 0.51 s is 16.
    static int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds / kStep)); }

    // Declared before app_, which is built on it. The pointers below lead into the scene held by
    // app_.
    engine::HeadlessBackend backend_;
    engine::App app_{backend_, 1};
    CountingPanel* panel = nullptr;
    engine::SceneObject* mover = nullptr;
    engine::SceneObject* fader = nullptr;
    engine::Image* image = nullptr;
    engine::TextLabel* label = nullptr;
    engine::SceneObject* scaler = nullptr;
};

TEST_F(GameShowTest, NoEntriesCompleteOnTheNextTickNotInsideTheCall) {
    panel->Init();
    int opened = 0, closed = 0;
    panel->Open([&] { ++opened; }, 0);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(panel->UIState());
    EXPECT_TRUE(panel->Tweener());
    EXPECT_TRUE(panel->Owner().ActiveSelf());
    RunFrames(1);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(panel->Tweener());
    panel->Close([&] { ++closed; }, 0);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(panel->UIState());
    EXPECT_TRUE(panel->Owner().ActiveSelf());
    RunFrames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    // Further frames would show a completion that runs twice.
    RunFrames(5);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(GameShowTest, CompletionTimeIsTheLongestEntryPlusTheTransitionDelay) {
    struct Case {
        const char* name;
        float move, moveDelay, fade, fadeDelay, scale, scaleDelay, dealy;
        float entrance, exit;  // expected totals in seconds
    };
    // An entry lasts its time plus its delay plus the transition delay. The second case is 0.5 +
    // 0.6 + 0.4 = 1.5 s from its scale; the last exit is 0.6 + 0.1 + 0.3 + 0.2 = 1.2 s from its
    // fade.
    const Case cases[] = {
        {"move longest", 1.0f, 0.2f, 0.3f, 0, 0.3f, 0, 0, 1.2f, 1.2f},
        {"scale longest with delay", 0.3f, 0, 0.3f, 0, 0.5f, 0.6f, 0.4f, 1.5f, 1.5f},
        // Fades start 0.2 s later on exit, so a fade can become the longest entry.
        {"fade longest only on exit", 0.5f, 0, 0.4f, 0, 0.2f, 0, 0, 0.5f, 0.6f},
        {"fade with transition delay", 0.2f, 0, 0.6f, 0.1f, 0.2f, 0, 0.3f, 1.0f, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel is reused, and entries of the case before would still count towards the
        // longest.
        panel->m_ShowList.clear();
        panel->m_ShowAphlaList.clear();
        panel->m_ShowScaleList.clear();
        AddMove(c.move, c.moveDelay);
        AddFade(fader, c.fade, c.fadeDelay);
        AddScale(c.scale, c.scaleDelay);
        panel->Init();
        int opened = 0, closed = 0;
        panel->Open([&] { ++opened; }, c.dealy);
        // The fixed time step adds up in floats: the last frame may fall either side.
        EXPECT_NEAR(FramesUntil(opened, 1), FramesFor(c.entrance), 1);
        panel->Close([&] { ++closed; }, c.dealy);
        EXPECT_NEAR(FramesUntil(closed, 1), FramesFor(c.exit), 1);
        EXPECT_FALSE(panel->Owner().ActiveSelf());
    }
}

TEST_F(GameShowTest, EntranceSnapsToHiddenThenTweensToShownValues) {
    AddMove(0.3f, 0);
    AddFade(fader, 0.3f, 0);
    AddScale(0.3f, 0);
    panel->Init();
    EXPECT_EQ(mover->LocalPosition(), (engine::Vec3{0, -500, 0}));
    EXPECT_EQ(image->color, (engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(scaler->LocalScale(), (engine::Vec3{0, 0, 0}));
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    int opened = 0;
    panel->Open([&] { ++opened; }, 0);
    // One frame more than the tween needs covers float rounding in the sum of the steps.
    RunFrames(FramesFor(0.3f) + 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(mover->LocalPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(image->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(scaler->LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(panel->refreshes, 1);

    // Opening a fully open panel replays the entrance from the hidden values.
    panel->Open([&] { ++opened; }, 0);
    // No frame has run yet, so the snap back happens inside Open.
    EXPECT_EQ(mover->LocalPosition(), (engine::Vec3{0, -500, 0}));
    RunFrames(FramesFor(0.3f) + 1);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(mover->LocalPosition(), (engine::Vec3{0, 0, 0}));
}

TEST_F(GameShowTest, ReopenWhileEnteringRefreshesButDropsTheNewCallback) {
    AddMove(0.5f, 0);
    panel->Init();
    std::vector<std::string> calls;
    panel->Open([&] { calls.push_back("first"); }, 0);
    RunFrames(3);
    // The entrance under way carries on with its own callback. What this call leaves behind is a
    // refresh and its delay in m_Dealy.
    panel->Open([&] { calls.push_back("second"); }, 0.7f);
    EXPECT_EQ(panel->refreshes, 2);
    EXPECT_FLOAT_EQ(panel->m_Dealy, 0.7f);
    // Two seconds, longer than the 0.5 s move with the new 0.7 s delay, so a second entrance would
    // have ended by now.
    RunFrames(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(panel->Tweener());
}

TEST_F(GameShowTest, CloseWhileExitingDropsTheNewCallback) {
    AddMove(0.5f, 0);
    panel->Init();
    panel->Open(nullptr, 0);
    // A second of frames finishes the entrance, so the first Close starts from a still panel.
    RunFrames(30);
    std::vector<std::string> calls;
    panel->Close([&] { calls.push_back("first"); }, 0);
    RunFrames(3);
    panel->Close([&] { calls.push_back("second"); }, 0);
    RunFrames(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(GameShowTest, CloseOnAClosedPanelStillRunsAFullExit) {
    AddMove(0.3f, 0);
    panel->Init();
    // Init has left the mover hidden; put at its shown place, it reveals whether the exit really
    // runs.
    mover->SetLocalPosition({0, 0, 0});  // wherever the entries stand
    int closed = 0;
    panel->Close([&] { ++closed; }, 0);
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    EXPECT_NEAR(FramesUntil(closed, 1), FramesFor(0.3f), 1);
    EXPECT_EQ(mover->LocalPosition(), (engine::Vec3{0, -500, 0}));
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    EXPECT_FALSE(panel->Tweener());
}

TEST_F(GameShowTest, AnInterruptedEntranceStillRunsItsCallbackAndTheExitHidesThePanel) {
    AddMove(0.6f, 0);
    panel->Init();
    std::vector<std::string> calls;
    panel->Open([&] { calls.push_back("in"); }, 0);
    RunFrames(6);
    panel->Close([&] { calls.push_back("out"); }, 0);
    // The entrance takes 18 frames and the exit began at frame 6, so the exit ends at 24. This
    // stops at frame 19, after the entrance's callback and before the exit's.
    RunFrames(FramesFor(0.6f) - 6 + 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"in"}));
    // The exit still runs: the panel stays up and counts as moving until it ends.
    EXPECT_TRUE(panel->Owner().ActiveSelf());
    EXPECT_TRUE(panel->Tweener());
    RunFrames(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "out"}));
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    EXPECT_FALSE(panel->Tweener());
}

TEST_F(GameShowTest, AnExitInterruptedByAnEntranceLeavesThePanelOpen) {
    AddMove(0.6f, 0);
    panel->Init();
    panel->Open(nullptr, 0);
    RunFrames(30);
    std::vector<std::string> calls;
    panel->Close([&] { calls.push_back("out"); }, 0);
    RunFrames(6);
    panel->Open([&] { calls.push_back("in"); }, 0);
    // Frame 19 of an 18-frame exit: its callback has run, but the later entrance, due to end at
    // frame 24, keeps the panel active.
    RunFrames(FramesFor(0.6f) - 6 + 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"out"}));
    EXPECT_TRUE(panel->Owner().ActiveSelf());
    EXPECT_TRUE(panel->UIState());
    RunFrames(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"out", "in"}));
    EXPECT_TRUE(panel->Owner().ActiveSelf());
    EXPECT_FALSE(panel->Tweener());
    EXPECT_EQ(mover->LocalPosition(), (engine::Vec3{0, 0, 0}));
}

TEST_F(GameShowTest, TextLabelsFadeOnlyTheirAlphaImagesTheWholeColour) {
    label->color = {1, 0, 0, 1};
    AddFade(&label->Owner(), 0.3f, 0);
    AddFade(fader, 0.3f, 0);
    // The list keeps the order of adding: entry 0 is the label, entry 1 the image. m_StartColor is
    // the shown value, so the green reaches the image while the label stays red and takes just the
    // 0.8 alpha.
    panel->m_ShowAphlaList[0].m_StartColor = {0, 1, 0, 0.8f};
    panel->m_ShowAphlaList[1].m_StartColor = {0, 1, 0, 0.8f};
    panel->Init();
    EXPECT_EQ(label->color, (engine::Color{1, 0, 0, 0}));
    EXPECT_EQ(image->color, (engine::Color{0, 0, 0, 0}));
    panel->Open(nullptr, 0);
    RunFrames(FramesFor(0.3f) + 1);
    EXPECT_EQ(label->color, (engine::Color{1, 0, 0, 0.8f}));
    EXPECT_EQ(image->color, (engine::Color{0, 1, 0, 0.8f}));
}

TEST_F(GameShowTest, EntriesWithoutAnObjectAreSkippedAndClearedByClearConfig) {
    AddMove(0.3f, 0);
    // Were these counted, their 5 s would hold the callback back for 150 frames instead of 9.
    panel->m_ShowList.push_back({nullptr, {}, {}, 5, 0});
    panel->m_ShowAphlaList.push_back({nullptr, {}, {}, 5, 0});
    panel->m_ShowScaleList.push_back({nullptr, {}, {}, 5, 0});
    panel->Init();
    int opened = 0;
    panel->Open([&] { ++opened; }, 0);
    EXPECT_NEAR(FramesUntil(opened, 1), FramesFor(0.3f), 1);
    // Entries with no object are removed; the mover's stays.
    panel->ClearConfig();
    EXPECT_EQ(panel->m_ShowList.size(), 1u);
    EXPECT_TRUE(panel->m_ShowAphlaList.empty());
    EXPECT_TRUE(panel->m_ShowScaleList.empty());
}

TEST_F(GameShowTest, UnlockSkinRefreshesOnlyAnOpenPanel) {
    panel->Init();
    // Closed, so no refresh. Open then makes one and the second UnlockSkin another, which gives 2.
    panel->UnlockSkin(SkinType::NEON);
    EXPECT_EQ(panel->refreshes, 0);
    panel->Open(nullptr, 0);
    panel->UnlockSkin(SkinType::NEON);
    EXPECT_EQ(panel->refreshes, 2);
}

}  // namespace
