#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/records/RecordsManager.h"
#include "game/records/ReplayCheck.h"
#include "game/round/RoundStateText.h"
#include "game/share/ScreenshotFile.h"
#include "game/skins/ConfigeManager.h"
#include "tests/game/flow/recorded_round_fixture.h"

namespace {

using Kind = records::ReplayEvent::Kind;

// What the player does at the continue offer, and the ads of the time.
struct OfferCase {
    const char* name;
    bool adsOn;
    // Only with ads on: whether the video is watched to its end (else closed early); without
    // ads the continue is granted at once.
    bool watchToEnd;
    bool decline;
    Kind recorded;
};

class ReplayOutcomeTest : public RecordedRoundTest,
                          public ::testing::WithParamInterface<OfferCase> {
  protected:
    void Answer(const OfferCase& c) {
        if (c.decline) {
            flow->ContinueToGameOver();
            return;
        }
        flow->WatchAD();
        if (!c.adsOn)
            return;
        ASSERT_TRUE(network.IsOnScreen(engine::AdFormat::RewardedVideo));
        if (c.watchToEnd)
            network.PayReward();
        network.Close(engine::AdFormat::RewardedVideo);
    }

    std::string ScreenshotPath() const { return dataDir.String() + kScreenshotFileName; }
    std::string ScreenshotText() const {
        std::ifstream in(ScreenshotPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_P(ReplayOutcomeTest, TheOfferPlaysAsRecordedWithNoAdAndNoFileOfThePlayers) {
    const OfferCase& c = GetParam();
    StartRound(c.adsOn);
    ASSERT_TRUE(PlayToBottomLine());
    ASSERT_EQ(board->State(), GameState::ContinueWait);
    ASSERT_TRUE(RunUntilStill(FlowScreen::Continue));
    Answer(c);
    if (c.recorded == Kind::ContinueAccepted || c.recorded == Kind::VideoSuccess) {
        // The continue clears room; the second bottom line ends the round without an offer.
        ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::Handle; }));
        ASSERT_TRUE(board->BoolContinueGame());
        ASSERT_TRUE(PlayToBottomLine());
    }
    ASSERT_TRUE(RunUntilStill(FlowScreen::GameOver))
        << FlowScreenName(CurrentScreen()) << " " << GameStateName(board->State());

    RecordsManager& records = *RecordsManager::Instance();
    const records::RoundRecord record = LastRound();
    ASSERT_GT(record.id, 0);
    const auto& events = record.replay.events;
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [&](const records::ReplayEvent& e) { return e.kind == c.recorded; }));
    // The round checks on the session alone as it played in the scene.
    const records::Verdict verdict = records::Verify(record);
    EXPECT_TRUE(verdict.verified) << verdict.reason;
    EXPECT_EQ(verdict.score, record.score);

    // The player's game-over picture, as a mark the replay must leave alone.
    WaitForScreenshotFile();
    std::ofstream(ScreenshotPath(), std::ios::binary) << "the player's picture";
    const auto picture = ConfigeManager::Instance()->WinTexture();
    const int captures = capture.CaptureCount();
    const int videos = network.ShowCount(engine::AdFormat::RewardedVideo);
    const int interstitials = Interstitials();
    // Whatever ads are ready now, the replay offers the continue as the round had it.
    EXPECT_TRUE(WatchToTheEnd(record.id));
    EXPECT_EQ(network.ShowCount(engine::AdFormat::RewardedVideo), videos);
    EXPECT_EQ(Interstitials(), interstitials);
    EXPECT_EQ(capture.CaptureCount(), captures);
    EXPECT_EQ(ConfigeManager::Instance()->WinTexture(), picture);
    records.Playback()->Leave();
    // Back where it was watched from: the ranking over home.
    ASSERT_TRUE(RunUntilStill(FlowScreen::Home));
    EXPECT_TRUE(ui->IsRankingOpen());
    EXPECT_TRUE(ScreenshotText() == "the player's picture") << "the picture was replaced";
}

INSTANTIATE_TEST_SUITE_P(
    Replay, ReplayOutcomeTest,
    ::testing::Values(OfferCase{"Declined", true, false, true, Kind::ContinueDeclined},
                      OfferCase{"GrantedWithoutAds", false, false, false, Kind::ContinueAccepted},
                      OfferCase{"VideoWatched", true, true, false, Kind::VideoSuccess},
                      OfferCase{"VideoClosedEarly", true, false, false, Kind::VideoFailure}),
    [](const ::testing::TestParamInfo<OfferCase>& param) { return param.param.name; });

// A round watched from pause starts on its own empty board and seed, not on the paused one's.
// The paused round is back exactly as it was afterwards and goes on from where it stood: when it
// ends, its own record replays and verifies.
TEST_F(RecordedRoundTest, ARoundWatchedFromPauseLeavesThePausedRoundExactlyAsItWas) {
    StartRound(/*adsOn=*/false);
    ASSERT_TRUE(PlayToBottomLine());
    Decline();
    const int watched = LastRound().id;
    flow->GameRestart();
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::StartWait; }));
    for (int shot = 0; shot < 12; ++shot) {
        ASSERT_TRUE(RunUntil([&] {
            return board->State() == GameState::Handle || board->State() == GameState::StartWait;
        }));
        Shoot((shot * 3 + 2) % 5);
    }
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::Handle; }));
    flow->GamePause();
    ASSERT_TRUE(RunUntilStill(FlowScreen::Paused));
    const Columns paused = BoardColumns();
    const std::string state = RoundStateText(board->m_Round);
    const RoundTally tally = board->m_Tally;
    const int money = data->Money();
    const float contentY = board->m_ContentRoot->LocalPosition().y;
    EXPECT_TRUE(WatchToTheEnd(watched));
    // On a desktop Escape leaves the replay, as the leave button does.
    app().GetInput().QueueKeyDown("escape");
    RunFrames(1);
    EXPECT_FALSE(RecordsManager::Instance()->Watching());
    // Back where it was watched from: the ranking over the paused round's pause panel, and the
    // round as it was, to its coin progress and the board's position.
    ASSERT_TRUE(RunUntilStill(FlowScreen::Paused));
    EXPECT_TRUE(ui->IsRankingOpen());
    EXPECT_EQ(BoardColumns(), paused);
    EXPECT_EQ(RoundStateText(board->m_Round), state);
    EXPECT_EQ(board->m_Tally.shots, tally.shots);
    EXPECT_EQ(board->m_Tally.merges, tally.merges);
    EXPECT_GE(board->m_Tally.ticks, tally.ticks);
    EXPECT_EQ(data->Money(), money);
    EXPECT_EQ(board->m_ContentRoot->LocalPosition().y, contentY);
    ui->CloseRankingPanel(nullptr, 0);
    ASSERT_TRUE(RunUntil([&] { return !ui->IsRankingOpen() && NothingMoves(); }));
    EXPECT_EQ(CurrentScreen(), FlowScreen::Paused);
    flow->PauseContinue();
    // It plays on as the paused round did: no new start, no hint.
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::Handle; }));
    EXPECT_TRUE(BoardShown());
    EXPECT_EQ(BoardColumns(), paused);
    EXPECT_EQ(board->Score(), std::stoi(board->m_ScoreText->text));

    ASSERT_TRUE(PlayToBottomLine());
    Decline();
    const records::RoundRecord& round = LastRound();
    ASSERT_NE(round.id, watched);
    EXPECT_TRUE(round.replay.playable);
    const auto& inputs = round.replay.inputs;
    EXPECT_EQ(std::count_if(inputs.begin(), inputs.end(),
                            [](const records::RoundInputAt& input) {
                                return input.action == RoundAction::Resume;
                            }),
              1);
    const records::Verdict verdict = records::Verify(round);
    EXPECT_TRUE(verdict.verified) << verdict.reason;
    EXPECT_EQ(verdict.score, round.score);
    EXPECT_TRUE(WatchToTheEnd(round.id));
}

// A challenge's round is recorded on the challenge's seed and replays on it.
TEST_F(RecordedRoundTest, AChallengeRoundIsRankedAndReplaysOnItsSeed) {
    StartRound(/*adsOn=*/false);
    flow->StartSeededRound(0, 0x5eed);
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::StartWait; }));
    ASSERT_EQ(board->RoundSeed(), 0x5eedu);
    ASSERT_TRUE(PlayToBottomLine());
    Decline();
    const records::RoundRecord& round = LastRound();
    EXPECT_EQ(round.replay.seed, 0x5eedu);
    EXPECT_EQ(round.score, board->Score());
    EXPECT_TRUE(WatchToTheEnd(round.id));
}

// After the continue's video the board lifts and plays on: it waits for shots and moves down
// again, it is not held.
TEST_F(RecordedRoundTest, AfterTheContinuesVideoTheBoardMovesDownAgain) {
    StartRound(/*adsOn=*/true);
    ASSERT_TRUE(PlayToBottomLine());
    ASSERT_TRUE(RunUntilStill(FlowScreen::Continue));
    flow->WatchAD();
    ASSERT_TRUE(network.IsOnScreen(engine::AdFormat::RewardedVideo));
    network.PayReward();
    network.Close(engine::AdFormat::RewardedVideo);
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::Handle; }, 60));
    const float descent = board->DownValue();
    const float contentY = board->m_ContentRoot->LocalPosition().y;
    RunFrames(30);
    EXPECT_EQ(board->State(), GameState::Handle);
    EXPECT_GT(board->DownValue(), descent + 5);
    EXPECT_LT(board->m_ContentRoot->LocalPosition().y, contentY - 5);
}

// With ads on and no rewarded video ready, the bottom line ends the round without an offer.
TEST_F(RecordedRoundTest, WithAdsOnAndNoVideoTheBottomLineEndsTheRound) {
    store.SetInt("AD", 1);
    StartPlaying();
    ASSERT_TRUE(PlayToBottomLine());
    EXPECT_EQ(board->State(), GameState::GameOver);
}

}  // namespace
