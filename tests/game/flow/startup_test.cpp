/*
 * Runs the game from creation to a chosen screen and checks what start-up, the resume prompt and
 * app events do to the board, the open panels and the settings store. A round reaches the next
 * start through that store: BRICKCOUNT holds the number of bricks, and a key named after a
 * column's index holds its values. Tests therefore store or play a round first, start the app, and
 * run frames until the wanted screen has come to rest. Checks placed directly after a call, with
 * no frames between, pin down what happens at once, while waits cover the panel movements that
 * follow.
 */
#include "engine/input/input.h"
#include "game/board/Next.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

class StartupTest : public FlowTest {};

TEST_F(StartupTest, CreationSwitchesMultiTouchOffAndRunsAtThirtyFrames) {
    Start();
    EXPECT_FALSE(app().GetInput().MultiTouchEnabled());
    EXPECT_EQ(app().Clock().TargetFrameRate(), 30);
    // Every panel but the load screen starts closed; the board is built but hidden.
    EXPECT_TRUE(OpenPanels().empty());
    EXPECT_FALSE(BoardShown());
    EXPECT_EQ(store.GetInt("PROCESSOPEN"), 1);
}

TEST_F(StartupTest, AFirstStartGoesFromTheLoadScreenToHomeAndShowsTheBoardOnceHomeIsIn) {
    struct Case {
        int course;
        bool tagged;
    };
    // The two cases differ in the stored COURSE: with 1 the interstitial tag is expected on the
    // way home, with 0 it must be absent. The log is cleared before each start and the app killed
    // after it, so nothing from the first pass can decide the second.
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.course);
        store.SetInt("COURSE", c.course);
        log.Clear();
        Start();
        RunSeconds(0.5f);
        EXPECT_EQ(CurrentScreen(), FlowScreen::Startup);
        EXPECT_TRUE(ui->m_Load->Owner().ActiveSelf());
        // Two waits are needed here. The flow reports the home state while the board is still
        // hidden, and the board is expected only after the home screen has stopped moving.
        ASSERT_TRUE(RunUntil([&] { return ui->IsHomeState(); }));
        EXPECT_TRUE(flow->m_Resume);
        EXPECT_FALSE(BoardShown());
        ASSERT_TRUE(RunUntilStill(FlowScreen::Home));
        EXPECT_TRUE(BoardShown());
        EXPECT_EQ(board->State(), GameState::None);
        EXPECT_EQ(Tagged("전면광고 0a"), c.tagged);
        EXPECT_EQ(OpenPanels(), (std::vector<std::string>{"HomePanel"}));
        Kill();
    }
}

TEST_F(StartupTest, AStoredRoundIsShownAtTheEndOfLoadingAndOfferedForResumption) {
    // Five columns with three bricks in all, and a score of 120. The empty columns are part of the
    // round and must come back in their places.
    StoreRound({{2, 4}, {}, {8}, {}, {}}, 120);
    Start();
    ASSERT_TRUE(RunUntil([&] { return BoardShown(); }));
    // Shown before the prompt: the load screen has only just started its exit.
    EXPECT_FALSE(ui->ISPopOpen());
    ASSERT_TRUE(RunUntilStill(FlowScreen::Resume));
    EXPECT_EQ(board->State(), GameState::Pause);
    EXPECT_EQ(BoardColumns(), (Columns{{2, 4}, {}, {8}, {}, {}}));
    // The board waits while the prompt is up.
    const float downValue = board->DownValue();
    RunSeconds(1);
    EXPECT_EQ(board->DownValue(), downValue);
}

// Brings each test to the resting resume prompt with ads ready. A failed wait in SetUp keeps the
// test body from running, so no test answers a prompt that isn't there.
class ResumePromptTest : public FlowTest {
  protected:
    void SetUp() override {
        StoreRound({{2, 4}, {}, {8}, {}, {}}, 120);
        Start();
        ASSERT_TRUE(RunUntilStill(FlowScreen::Resume));
        FillAds();
        // Cleared last, so tags found later belong to the answer given by the test and not to
        // start-up.
        log.Clear();
    }
};

TEST_F(ResumePromptTest, HomeDropsTheStoredRoundAndAsksForAnInterstitial) {
    flow->PopGameHome();
    // No frame has run since the answer: the stored round is dropped and the board reset inside
    // the call, before the panels move.
    EXPECT_EQ(store.GetInt("BRICKCOUNT"), 0);
    EXPECT_EQ(board->State(), GameState::None);
    EXPECT_FLOAT_EQ(ui->m_Home->m_Dealy, 0.4f);
    ASSERT_TRUE(RunUntilStill(FlowScreen::Home));
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_TRUE(Tagged("전면광고 1c"));
    // The stored round's best score was not raised by the dropped round.
    EXPECT_EQ(data->MaxScore(), 0);
}

TEST_F(ResumePromptTest, ContinuePlaysTheRebuiltRoundWithoutAnInterstitial) {
    // The board leaves its pause at once, but the prompt still has to slide out, hence the wait
    // for both the popup and all movement before the screen is checked.
    flow->PopContinueGame();
    EXPECT_EQ(board->State(), GameState::StartWait);
    ASSERT_TRUE(RunUntil([&] { return !ui->ISPopOpen() && NothingMoves(); }));
    EXPECT_EQ(CurrentScreen(), FlowScreen::Playing);
    EXPECT_EQ(BoardColumns(), (Columns{{2, 4}, {}, {8}, {}, {}}));
    EXPECT_EQ(board->Score(), 120);
    EXPECT_TRUE(Tagged("전면광고 2c"));
    EXPECT_EQ(Interstitials(), 0);
}

TEST_F(ResumePromptTest, NewGameStartsAnEmptyBoardAndAsksForAnInterstitial) {
    flow->PopNewGame();
    // Five empty columns, so the stored 2, 4 and 8 are gone as soon as the call returns.
    EXPECT_EQ(BoardColumns(), Columns(5));
    EXPECT_EQ(board->State(), GameState::StartWait);
    EXPECT_EQ(store.GetInt("BRICKCOUNT"), 0);
    ASSERT_TRUE(RunUntil([&] { return !ui->ISPopOpen() && NothingMoves(); }));
    EXPECT_EQ(CurrentScreen(), FlowScreen::Playing);
    EXPECT_TRUE(Tagged("전면광고 3c"));
    EXPECT_EQ(Interstitials(), 1);
}

class LifecycleTest : public FlowTest {};

TEST_F(LifecycleTest, QuittingDuringTheLoadScreenSavesNothing) {
    StoreRound({{2, 4}, {}, {}, {}, {}}, 50);
    Start();
    RunSeconds(0.5f);
    ASSERT_EQ(CurrentScreen(), FlowScreen::Startup);
    // With the key removed, its absence after the quit shows that nothing was written. The brick
    // count of 2, for the stored 2 and 4, must survive as well.
    store.DeleteKey("MAXSCORE");
    app().GetLifecycle().Notify(engine::AppEvent::Quit);
    EXPECT_FALSE(store.HasKey("MAXSCORE"));
    EXPECT_EQ(store.GetInt("BRICKCOUNT"), 2);
}

TEST_F(LifecycleTest, QuittingAtHomeAfterStartUpDropsTheStoredRound) {
    StoreRound({{2, 4}, {}, {}, {}, {}}, 50);
    Start();
    ASSERT_TRUE(RunUntilStill(FlowScreen::Resume));
    flow->PopGameHome();
    ASSERT_TRUE(RunUntilStill(FlowScreen::Home));
    // PopGameHome has already set the count to 0, so without this line the last check would pass
    // even if quitting did nothing.
    store.SetInt("BRICKCOUNT", 2);  // as if the round were still stored
    app().GetLifecycle().Notify(engine::AppEvent::Quit);
    EXPECT_EQ(store.GetInt("BRICKCOUNT"), 0);
}

TEST_F(LifecycleTest, PausingTheAppDuringARoundKeepsItForTheNextStart) {
    StartPlaying();
    board->m_Round.score = 300;
    // Leaving and coming back both save.
    for (engine::AppEvent event : {engine::AppEvent::Pause, engine::AppEvent::Resume}) {
        // Deleted on each pass, so that the second event has to write the score itself and can't
        // pass on what the first one saved.
        store.DeleteKey("SCORE");
        app().GetLifecycle().Notify(event);
        EXPECT_EQ(store.GetInt("SCORE"), 300);
    }
    EXPECT_EQ(store.GetInt("MAXSCORE"), 0);
}

TEST_F(LifecycleTest, ARestartWithAStoredRoundOffersItAgain) {
    StartPlaying();
    // The shots are 2, 2 and 16: 2 << 0 twice into column 0 and 2 << 3 into column 3. Each one
    // waits until the board accepts input again.
    for (int column : {0, 0, 3}) {
        board->m_Next->Init(column, 2 << column);
        board->Selected(column, 2 << column);
        ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::Handle; }));
    }
    // Taken from the board and not spelled out, so the test doesn't depend on what the two equal
    // bricks in column 0 turn into.
    const Columns played = BoardColumns();
    const int score = board->Score();
    Restart();
    ASSERT_TRUE(RunUntilStill(FlowScreen::Resume));
    EXPECT_EQ(BoardColumns(), played);
    EXPECT_EQ(board->Score(), score);
    flow->PopContinueGame();
    EXPECT_EQ(board->State(), GameState::StartWait);
}

TEST_F(LifecycleTest, EveryShotThatSettlesSavesTheRunningRound) {
    StartPlaying();
    ASSERT_EQ(store.GetInt("BRICKCOUNT"), 0);
    board->m_Next->Init(1, 2);
    board->Selected(1, 2);
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::Handle; }));
    // The save is looked for one frame after the board is back in Handle.
    RunFrames(1);
    EXPECT_EQ(store.GetInt("BRICKCOUNT"), 1);
    EXPECT_EQ(store.GetString("1"), "2");
    // A killed process restarts into the resume prompt with that board.
    Kill();
    Start();
    ASSERT_TRUE(RunUntilStill(FlowScreen::Resume));
    EXPECT_EQ(BoardColumns(), (Columns{{}, {2}, {}, {}, {}}));
}

TEST_F(LifecycleTest, LosingWindowFocusDuringPlayOpensThePausePanel) {
    StartPlaying();
    app().GetLifecycle().Notify(engine::AppEvent::FocusLost);
    EXPECT_EQ(board->State(), GameState::Pause);
    ASSERT_TRUE(RunUntilStill(FlowScreen::Paused));
    // Focus lost again while paused, or at home, opens nothing more.
    app().GetLifecycle().Notify(engine::AppEvent::FocusLost);
    EXPECT_EQ(OpenPanels(), (std::vector<std::string>{"PausePanel"}));
}

TEST_F(LifecycleTest, TheFirstReleaseOfThePointerIsRecordedOnce) {
    StartAtHome();
    ASSERT_EQ(data->m_isFirstTouch, 0);
    app().GetInput().QueuePointerDown({10, 10});
    // Queued pointer events are handled by a frame. Running one between press and release shows
    // that the press alone leaves the flag at 0.
    RunFrames(1);
    EXPECT_EQ(data->m_isFirstTouch, 0);
    app().GetInput().QueuePointerUp({10, 10});
    RunFrames(1);
    EXPECT_EQ(data->m_isFirstTouch, 1);
    EXPECT_EQ(store.GetInt("FIRSTTOUCH"), 1);
}

}  // namespace
