// Challenges deal the challenger's bricks for every player, and never drop a round unasked.
#include <vector>

#include "tests/game/flow/recorded_round_fixture.h"

namespace {

constexpr records::Challenge kChallenge{.mode = 0, .seed = 4242, .score = 10};

class ChallengeFlowTest : public RecordedRoundTest {
  protected:
    // Shoots into `columns` in turn, each once the board waits for a shot.
    void ShootInto(const std::vector<int>& columns) {
        for (const int column : columns) {
            ASSERT_TRUE(RunUntil([&] {
                return board->State() == GameState::Handle ||
                       board->State() == GameState::StartWait;
            }));
            Shoot(column);
        }
        ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::Handle; }));
    }
};

// The tutorial's fixed brick does not come before a challenge's own: a first-time player gets
// the same bricks as one who has played before.
TEST_F(ChallengeFlowTest, AFirstTimePlayerIsDealtTheChallengersBricks) {
    std::vector<Columns> boards;
    for (const int course : {1, 0}) {
        SCOPED_TRACE(course);
        store.DeleteAll();
        store.SetInt("COURSE", course);
        StartAtHome();
        flow->StartChallenge(kChallenge);
        ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::StartWait; }));
        ShootInto({0, 1, 3, 4, 2});
        boards.push_back(BoardColumns());
        Kill();
    }
    EXPECT_EQ(boards[0], boards[1]);
}

// A challenge opened during a round offers that round first: Continue plays it on as it was
// (and its replay still plays exactly), New game gives it up, ranked, for the challenge.
TEST_F(ChallengeFlowTest, ARoundGoingOnIsOfferedBeforeTheChallenge) {
    StartRound(/*adsOn=*/false);
    ShootInto({0, 1});
    const Columns before = BoardColumns();
    flow->StartChallenge(kChallenge);
    ASSERT_TRUE(RunUntilStill(FlowScreen::Resume));
    EXPECT_EQ(BoardColumns(), before);
    flow->PopContinueGame();
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::StartWait; }));
    EXPECT_EQ(BoardColumns(), before);
    EXPECT_FALSE(flow->ActiveChallenge().has_value());
    ASSERT_TRUE(PlayToBottomLine());
    Decline();
    const records::RoundRecord declined = LastRound();
    EXPECT_TRUE(WatchToTheEnd(declined.id));
    RecordsManager::Instance()->Playback()->Leave();
    ASSERT_TRUE(RunUntilStill(FlowScreen::Home));

    flow->GameStart(0);
    ShootInto({2, 3});
    flow->GamePause();
    ASSERT_TRUE(RunUntilStill(FlowScreen::Paused));
    flow->StartChallenge(kChallenge);
    ASSERT_TRUE(RunUntilStill(FlowScreen::Resume));
    flow->PopNewGame();
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::StartWait; }));
    EXPECT_EQ(board->RoundSeed(), kChallenge.seed);
    EXPECT_EQ(flow->ActiveChallenge(), kChallenge);
    const records::RoundRecord givenUp = LastRound();
    EXPECT_NE(givenUp.id, declined.id);
    EXPECT_EQ(givenUp.shots, 2);
}

// Started with a stored round (a desktop --challenge, a link opened on the web), the challenge
// waits behind the resume prompt; Home gives up both.
TEST_F(ChallengeFlowTest, AChallengeAskedForAtStartUpWaitsBehindAStoredRound) {
    for (const bool giveUp : {true, false}) {
        SCOPED_TRACE(giveUp);
        store.DeleteAll();
        StoreRound({{2, 4}, {}, {8}, {}, {}}, 120);
        Start();
        flow->StartChallenge(kChallenge);
        ASSERT_TRUE(RunUntilStill(FlowScreen::Resume));
        EXPECT_EQ(BoardColumns(), (Columns{{2, 4}, {}, {8}, {}, {}}));
        if (giveUp) {
            flow->PopNewGame();
            ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::StartWait; }));
            EXPECT_EQ(board->RoundSeed(), kChallenge.seed);
        } else {
            flow->PopGameHome();
            ASSERT_TRUE(RunUntilStill(FlowScreen::Home));
            EXPECT_FALSE(flow->ChallengeWaiting());
        }
        Kill();
    }
}

}  // namespace
