#include <algorithm>

#include "engine/ads/ad_events.h"
#include "game/ads/AdManager.h"
#include "game/feedback/ScoreHitManager.h"
#include "game/panels/AchievementPanel.h"
#include "game/panels/ContinuePanel.h"
#include "game/panels/GameOverPanel.h"
#include "game/panels/GameOverWatch.h"
#include "game/panels/GradePanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/StorePanel.h"
#include "game/skins/ConfigeManager.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

// Has no common start, because some tests must write to the store before the scene is built.
class RoundFlowTest : public FlowTest {};

TEST_F(RoundFlowTest, ThePlayControlStartsARoundInTheChosenMode) {
    StartAtHome();
    flow->GameStart(1);
    EXPECT_EQ(data->GameMode(), 1);
    EXPECT_TRUE(BoardShown());
    // The board waits until home has gone.
    EXPECT_EQ(board->State(), GameState::None);
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::StartWait; }));
    EXPECT_TRUE(OpenPanels().empty());
    EXPECT_EQ(CurrentScreen(), FlowScreen::Playing);
}

// The paused board stays, dimmed, under the pause card; going home hides it once home is in.
TEST_F(RoundFlowTest, PauseKeepsTheBoardUnderItsCardAndContinueResumes) {
    StartPlaying();
    log.Clear();
    flow->GamePause();
    EXPECT_EQ(board->State(), GameState::Pause);
    EXPECT_TRUE(BoardShown());
    ASSERT_TRUE(RunUntilStill(FlowScreen::Paused));
    EXPECT_TRUE(BoardShown());
    EXPECT_TRUE(Tagged("전면광고 5c"));
    flow->PauseContinue();
    EXPECT_TRUE(BoardShown());
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::StartWait; }));
    EXPECT_TRUE(OpenPanels().empty());

    flow->GamePause();
    ASSERT_TRUE(RunUntilStill(FlowScreen::Paused));
    flow->PuaseHome();
    ASSERT_TRUE(RunUntilStill(FlowScreen::Home));
    EXPECT_FALSE(BoardShown());
}

TEST_F(RoundFlowTest, EscapePausesARunningRoundAndEscapeAgainResumesIt) {
    StartPlaying();
    app().GetInput().QueueKeyDown("escape");
    // The queued key takes effect when a frame runs, so the state is checked one frame later.
    RunFrames(1);
    EXPECT_EQ(board->State(), GameState::Pause);
    // While the pause panel comes in, the key does nothing more.
    app().GetInput().QueueKeyDown("escape");
    RunFrames(1);
    EXPECT_TRUE(ui->m_Pause->UIState());
    ASSERT_TRUE(RunUntilStill(FlowScreen::Paused));
    // Once it is in, the key resumes the round as the resume control does, and does not pause
    // it again while the panel leaves.
    app().GetInput().QueueKeyDown("escape");
    RunFrames(1);
    EXPECT_FALSE(ui->m_Pause->UIState());
    EXPECT_TRUE(RunUntil([&] { return CurrentScreen() == FlowScreen::Playing; }));
    EXPECT_NE(board->State(), GameState::Pause);
}

// Escape closes whatever is on top, once it is in: the store, the rating prompt, the ranking
// over pause (without resuming the round, also while the ranking slides out).
TEST_F(RoundFlowTest, EscapeClosesTheStoreTheRatingPromptAndTheRankingOverPause) {
    const auto escape = [&] {
        app().GetInput().QueueKeyDown("escape");
        RunFrames(1);
    };
    const auto still = [&] { return RunUntil([&] { return NothingMoves(); }); };
    StartAtHome();
    flow->GameStore();
    ASSERT_TRUE(still());
    escape();
    EXPECT_FALSE(ui->m_Store->UIState());
    ASSERT_TRUE(RunUntilStill(FlowScreen::Home));
    ui->OpenGradlePanel(nullptr, 0);
    ASSERT_TRUE(still());
    escape();
    EXPECT_FALSE(ui->m_Grade->UIState());
    EXPECT_FALSE(data->Grade()) << "Escape is Later, not a rating";

    ASSERT_TRUE(still());
    flow->GameStart(0);
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::StartWait; }));
    flow->GamePause();
    ASSERT_TRUE(RunUntilStill(FlowScreen::Paused));
    ui->OpenRankingPanel(nullptr, 0);
    ASSERT_TRUE(still());
    escape();
    EXPECT_FALSE(ui->IsRankingOpen());
    // Pressed again while the ranking slides out: the pause panel stays.
    escape();
    ASSERT_TRUE(still());
    EXPECT_EQ(CurrentScreen(), FlowScreen::Paused);
    EXPECT_EQ(board->State(), GameState::Pause);
}

TEST_F(RoundFlowTest, PauseIsRefusedDuringTheTutorial) {
    // Start fills in COURSE only when the key is absent, so this 0 survives and the tutorial runs.
    store.SetInt("COURSE", 0);
    StartAtHome();
    flow->GameStart(0);
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::CourseHandle; }));
    flow->GamePause();
    EXPECT_EQ(board->State(), GameState::CourseHandle);
    // Gives a panel time to appear if the refused pause had opened one late.
    RunSeconds(1);
    EXPECT_TRUE(OpenPanels().empty());
}

TEST_F(RoundFlowTest, HomeFromPauseEndsTheRoundAndOpensHomeAfterTheExit) {
    StoreRound({{2, 4}, {}, {}, {}, {}}, 40);
    Start();
    ASSERT_TRUE(RunUntilStill(FlowScreen::Resume));
    flow->PopContinueGame();
    ASSERT_TRUE(RunUntilStill(FlowScreen::Playing));
    flow->GamePause();
    ASSERT_TRUE(RunUntilStill(FlowScreen::Paused));
    flow->PuaseHome();
    EXPECT_EQ(board->State(), GameState::None);
    EXPECT_EQ(store.GetInt("BRICKCOUNT"), 0);
    // Leaving from pause gives home a 0.4 delay so that the pause panel can go first; from game
    // over the same field is 0.
    EXPECT_FLOAT_EQ(ui->m_Home->m_Dealy, 0.4f);
    ASSERT_TRUE(RunUntilStill(FlowScreen::Home));
    EXPECT_EQ(OpenPanels(), (std::vector<std::string>{"HomePanel"}));
}

TEST_F(RoundFlowTest, RestartFromPauseStartsAnEmptyBoardAndRecordsTheTutorial) {
    StoreRound({{2, 4}, {}, {}, {}, {}}, 40);
    Start();
    ASSERT_TRUE(RunUntilStill(FlowScreen::Resume));
    flow->PopContinueGame();
    ASSERT_TRUE(RunUntilStill(FlowScreen::Playing));
    flow->GamePause();
    ASSERT_TRUE(RunUntilStill(FlowScreen::Paused));
    data->m_Course = false;  // a round resumed before the tutorial was recorded
    flow->GameRestart();
    EXPECT_TRUE(data->Course());
    // BoardColumns returns five columns even when they hold nothing, so an empty board equals
    // Columns(5).
    EXPECT_EQ(BoardColumns(), Columns(5));
    EXPECT_EQ(store.GetInt("BRICKCOUNT"), 0);
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::StartWait; }));
    EXPECT_TRUE(OpenPanels().empty());
    EXPECT_TRUE(BoardShown());
}

// A round one step from the bottom line: a full column, waiting for input.
class BottomLineTest : public FlowTest {
  protected:
    // Resumes a stored round of eight bricks (best score 500) and plays on.
    void StartPlaying(bool adsOn, bool videoReady) {
        store.SetInt("AD", adsOn ? 1 : 0);
        StoreRound({{2, 4, 2, 4, 2, 4, 2, 4}, {}, {}, {}, {}}, 500);
        Start();
        ASSERT_TRUE(RunUntilStill(FlowScreen::Resume));
        if (videoReady)
            FillAds();
        flow->PopContinueGame();
        ASSERT_TRUE(RunUntilStill(FlowScreen::Playing));
    }
    void StartFull(bool adsOn, bool videoReady) {
        StartPlaying(adsOn, videoReady);
        log.Clear();
        ReachBottomLine();
    }
    void ExpectGameOverWithTail(const char* tag) {
        ASSERT_TRUE(RunUntilStill(FlowScreen::GameOver));
        EXPECT_EQ(board->State(), GameState::GameOver);
        EXPECT_FALSE(BoardShown());
        EXPECT_TRUE(Tagged(tag));
        EXPECT_TRUE(log.Has(engine::log::Level::Info, "레이트창 "));
        EXPECT_EQ(store.GetInt("BRICKCOUNT"), 0);
        EXPECT_EQ(store.GetInt("MAXSCORE"), 500);
    }
};

TEST_F(BottomLineTest, WithoutAVideoTheRoundEndsOnTheCapturedBoard) {
    StartFull(/*adsOn=*/true, /*videoReady=*/false);
    EXPECT_EQ(board->State(), GameState::GameOver);
    // The board is photographed at the end of that frame, then the panel opens over it.
    EXPECT_EQ(capture.CaptureCount(), 1);
    EXPECT_TRUE(ui->IsHomeOrGmaeOver());
    EXPECT_NE(ConfigeManager::Instance()->WinTexture(), nullptr);
    ExpectGameOverWithTail("전면광고 게임오버1a");
}

// The last merge's score tag is not in the round's picture, with the offer or without it.
TEST_F(BottomLineTest, TheRoundsPictureIsTakenWithoutTheScoreTags) {
    for (const bool videoReady : {false, true}) {
        SCOPED_TRACE(videoReady);
        StartPlaying(/*adsOn=*/true, videoReady);
        ScoreHitManager& tags = *ScoreHitManager::Instance();
        tags.ShowScore(16, {0, 0, 0});
        const auto showing = [&] {
            return std::ranges::count_if(tags.Owner().Children(), [&](const auto& child) {
                return child.get() != tags.m_ScoreHit && child->ActiveSelf();
            });
        };
        ASSERT_EQ(showing(), 1);
        const int captured = capture.CaptureCount();
        ReachBottomLine();
        EXPECT_EQ(capture.CaptureCount(), captured + 1);
        EXPECT_EQ(showing(), 0);
        Restart();
    }
}

TEST_F(BottomLineTest, WithAVideoReadyTheContinueIsOfferedAndItsCountdownRuns) {
    StartFull(true, true);
    EXPECT_EQ(board->State(), GameState::ContinueWait);
    ASSERT_TRUE(RunUntilStill(FlowScreen::Continue));
    EXPECT_EQ(capture.CaptureCount(), 1);
    EXPECT_TRUE(BoardShown());
    EXPECT_TRUE(ui->m_Continue->m_ShowTimer);
    // The offer saves nothing yet.
    EXPECT_EQ(store.GetInt("BRICKCOUNT"), 8);
}

TEST_F(BottomLineTest, AnAppPauseDuringTheOfferDropsTheRoundButKeepsItsScoreAsBest) {
    StartFull(true, true);
    ASSERT_TRUE(RunUntilStill(FlowScreen::Continue));
    // The store is read with no frame in between, so the values must be written during the
    // notification itself.
    app().GetLifecycle().Notify(engine::AppEvent::Pause);
    // The app may be killed now: the round is not offered again, yet its score is the best.
    EXPECT_EQ(store.GetInt("BRICKCOUNT"), 0);
    EXPECT_EQ(store.GetInt("MAXSCORE"), 500);
}

TEST_F(BottomLineTest, TheCountdownRunningOutEndsTheRound) {
    StartFull(true, true);
    ASSERT_TRUE(RunUntilStill(FlowScreen::Continue));
    // 90 frames, after which the offer must still stand. The next 75 bring the total to 5.5
    // seconds, counted from when the panel came to rest.
    RunSeconds(3);
    EXPECT_EQ(CurrentScreen(), FlowScreen::Continue);
    RunSeconds(2.5f);
    ExpectGameOverWithTail("전면광고 컨티뉴투게임오버2a");
    // No second photograph: the one of the offer is shown.
    EXPECT_EQ(capture.CaptureCount(), 1);
}

TEST_F(BottomLineTest, AWatchedVideoThatPaysContinuesTheRound) {
    StartFull(true, true);
    ASSERT_TRUE(RunUntilStill(FlowScreen::Continue));
    flow->WatchAD();
    // The state decides what an app pause does: in ContinueWait it clears the stored round, in
    // Pause it leaves the 8 bricks in the store.
    EXPECT_EQ(board->State(), GameState::Pause);
    EXPECT_FALSE(ui->m_Continue->m_ShowTimer);
    ASSERT_TRUE(network.IsOnScreen(engine::AdFormat::RewardedVideo));
    // The countdown is frozen while the video plays; an app pause then keeps the round.
    RunSeconds(6);
    EXPECT_EQ(CurrentScreen(), FlowScreen::Continue);
    app().GetLifecycle().Notify(engine::AppEvent::Pause);
    EXPECT_EQ(store.GetInt("BRICKCOUNT"), 8);
    // The reward must come before the close; a video closed without it ends the round.
    network.PayReward();
    network.Close(engine::AdFormat::RewardedVideo);
    EXPECT_TRUE(RunUntil([&] { return CurrentScreen() == FlowScreen::Playing; }));
    EXPECT_NE(board->State(), GameState::Pause);
    EXPECT_TRUE(board->BoolContinueGame());
    // The continue took bricks out of the full column; the test does not fix how many.
    EXPECT_LT(BoardColumns()[0].size(), 8u);
}

TEST_F(BottomLineTest, AVideoClosedWithoutPayingEndsTheRound) {
    StartFull(true, true);
    ASSERT_TRUE(RunUntilStill(FlowScreen::Continue));
    flow->WatchAD();
    network.Close(engine::AdFormat::RewardedVideo);
    ExpectGameOverWithTail("전면광고 컨티뉴투게임오버2a");
    // The continue counts as used only when it was granted, not when the video was merely opened.
    EXPECT_FALSE(board->BoolContinueGame());
}

TEST_F(BottomLineTest, DecliningTheOfferEndsTheRoundAndCountsIt) {
    StartFull(true, true);
    ASSERT_TRUE(RunUntilStill(FlowScreen::Continue));
    const int counted = data->GradeTimer();
    flow->ContinueToGameOver();
    ExpectGameOverWithTail("전면광고 컨티뉴투게임오버2a");
    EXPECT_EQ(data->GradeTimer(), counted + 1);
    // Game over asks for an interstitial.
    EXPECT_EQ(Interstitials(), 1);
}

// A second tap on an answer while the offer's panel leaves is not a second answer: the round is
// counted once and ranked once.
TEST_F(BottomLineTest, AQuickDoubleTapOnAnAnswerCountsTheRoundOnce) {
    for (const bool decline : {true, false}) {
        SCOPED_TRACE(decline);
        store.DeleteAll();
        StartFull(/*adsOn=*/false, /*videoReady=*/false);
        ASSERT_TRUE(RunUntilStill(FlowScreen::Continue));
        const int counted = data->GradeTimer();
        const int played = data->NormalMaxGameTimes();
        for (int tap = 0; tap < 2; ++tap) {
            if (decline)
                flow->ContinueToGameOver();
            else
                flow->WatchAD();
            RunFrames(1);
        }
        if (decline) {
            ASSERT_TRUE(RunUntilStill(FlowScreen::GameOver));
            EXPECT_EQ(data->GradeTimer(), counted + 1);
            EXPECT_EQ(data->NormalMaxGameTimes(), played + 1);
        } else {
            ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::Handle; }));
            EXPECT_EQ(data->GradeTimer(), counted);
        }
        Kill();
    }
}

TEST_F(BottomLineTest, AVideoThatIsNotReadyEndsTheRoundWithoutTheWatchNotice) {
    // Offered with ads off; ads back on by the time of the tap, and no video has loaded.
    StartFull(/*adsOn=*/false, /*videoReady=*/false);
    ASSERT_TRUE(RunUntilStill(FlowScreen::Continue));
    // Switched only now because with ads on and no video the bottom line would have made no offer.
    data->m_AD = true;
    ASSERT_FALSE(AdManager::Instance()->IsRewardLoaded());
    flow->WatchAD();
    EXPECT_FALSE(ui->m_gameOverWatch->UIState());
    ExpectGameOverWithTail("전면광고 컨티뉴투게임오버2a");
    // Checked again after the frames that led to game over, in case the notice opened during them.
    EXPECT_FALSE(ui->m_gameOverWatch->UIState());
}

TEST_F(BottomLineTest, WithAdsSwitchedOffTheContinueIsGrantedWithoutAVideo) {
    StartFull(/*adsOn=*/false, /*videoReady=*/false);
    ASSERT_TRUE(RunUntilStill(FlowScreen::Continue));
    flow->WatchAD();
    EXPECT_FALSE(network.IsOnScreen(engine::AdFormat::RewardedVideo));
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::Handle; }));
    EXPECT_TRUE(board->BoolContinueGame());
    // The second time the round ends there is no offer, and no interstitial is asked for.
    FillAds();
    // The ads are loaded first so that zero interstitials cannot come from having none ready.
    // GameOver is then called directly instead of filling a column again.
    board->m_Round.continueUsed = true;
    const int counted = data->GradeTimer();
    flow->GameOver();
    ASSERT_TRUE(RunUntilStill(FlowScreen::GameOver));
    EXPECT_EQ(Interstitials(), 0);
    // A round that used its continue is not counted again.
    EXPECT_EQ(data->GradeTimer(), counted);
}

TEST_F(RoundFlowTest, TheAchievementNoticeContinuesIntoPlay) {
    StartPlaying();
    board->ChangeState(GameState::Handle);
    board->openAchievement(2048);
    ASSERT_TRUE(RunUntilStill(FlowScreen::Achievement));
    EXPECT_EQ(board->State(), GameState::Pause);
    EXPECT_TRUE(BoardShown());
    flow->AchievementContinue();
    // The notice opened from Handle, yet the board comes back to StartWait.
    EXPECT_EQ(board->State(), GameState::StartWait);
    // A panel's UIState turns false when it starts to leave, so an empty list is not enough; its
    // movement must have ended too.
    ASSERT_TRUE(RunUntil([&] { return OpenPanels().empty() && NothingMoves(); }));
    EXPECT_TRUE(Tagged("전면광고 4c"));
    EXPECT_EQ(CurrentScreen(), FlowScreen::Playing);
}

class GameOverScreenTest : public FlowTest {
  protected:
    // Ends the round before any shot, with a direct call that makes no continue offer. If this
    // fails fatally, gtest skips the test body.
    void SetUp() override {
        StartPlaying();
        flow->GameOver();
        ASSERT_TRUE(RunUntilStill(FlowScreen::GameOver));
    }
};

TEST_F(GameOverScreenTest, HomeOpensAtOnceAndStopsTheBoard) {
    flow->GameHome();
    EXPECT_FLOAT_EQ(ui->m_Home->m_Dealy, 0);
    EXPECT_EQ(board->State(), GameState::None);
    ASSERT_TRUE(RunUntilStill(FlowScreen::Home));
    EXPECT_EQ(OpenPanels(), (std::vector<std::string>{"HomePanel"}));
}

TEST_F(GameOverScreenTest, RestartAndPlayBothStartANewRound) {
    flow->GameRestart();
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::StartWait; }));
    EXPECT_TRUE(BoardShown());
    EXPECT_TRUE(OpenPanels().empty());
    flow->GameOver();
    ASSERT_TRUE(RunUntilStill(FlowScreen::GameOver));
    // Play works from game over as it does from home, with no stop at the home screen.
    flow->GameStart(0);
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::StartWait; }));
    EXPECT_EQ(CurrentScreen(), FlowScreen::Playing);
}

// Play again with the rating prompt still over game over closes both panels; the round starts
// once, so a quick first shot and the next are played as shots, not taken back to the wait.
TEST_F(GameOverScreenTest, PlayAgainUnderTheRatingPromptStartsTheRoundOnce) {
    ui->OpenGradlePanel(nullptr, 0);
    ASSERT_TRUE(RunUntilStill(FlowScreen::GameOver));
    ASSERT_TRUE(ui->m_Grade->UIState());
    flow->GameRestart();
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::StartWait; }));
    board->m_ScriptedInput = true;
    board->ScriptShot(0);
    RunFrames(1);
    ASSERT_EQ(board->State(), GameState::Tween);
    for (int frame = 0; frame < 90; ++frame) {
        if (board->State() == GameState::Handle)
            board->ScriptShot(1);
        RunFrames(1);
        ASSERT_NE(board->State(), GameState::StartWait) << "frame " << frame;
    }
    EXPECT_TRUE(OpenPanels().empty());
}

TEST_F(GameOverScreenTest, HomeFromThePausedScreenWaitsForThePauseExit) {
    flow->GameRestart();
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::StartWait; }));
    flow->GamePause();
    ASSERT_TRUE(RunUntilStill(FlowScreen::Paused));
    // The same call as from game over, but with the pause panel showing it sets the 0.4 delay
    // instead of 0.
    flow->GameHome();
    EXPECT_FLOAT_EQ(ui->m_Home->m_Dealy, 0.4f);
    EXPECT_EQ(board->State(), GameState::None);
}

}  // namespace
