// Which seed a round the board builds draws from, and how a stored round draws on.
#include <string>

#include "engine/base/log.h"
#include "tests/game/board/board_fixture.h"

namespace {

class RoundDrawsTest : public BoardTest {
  protected:
    // Shots into the shortest column until `shots` have resolved.
    void PlayShots(int shots) {
        for (int i = 0; i < shots; ++i) {
            Shoot(i % BoardGeometry::kColumns);
            ASSERT_TRUE(Settle());
        }
    }
    // A restart, as the flow controller makes it.
    void Restart() {
        data->SaveDataForGameOver(0, 2, true);
        board->RefreshInitInfo();
        board->GameStartForWait();
    }
};

// A round saved after some shots and built again from the store goes on with the same seed,
// the same counts and the same waiting brick: the rest of its draws follow from those. Its
// steps count on from where it stopped, so what happens after the rebuild never comes at an
// earlier step than what came before it.
TEST_F(RoundDrawsTest, StoredRoundDrawsOnWhereItStopped) {
    Start();
    board->GameStartForWait();
    PlayShots(4);
    const uint64_t seed = board->RoundSeed();
    const rules::StreamCounts counts = board->Streams().Counts();
    const int waiting = screen.next->Value();
    const int steps = board->m_Tally.ticks;
    ASSERT_GT(steps, 0);
    data->TakeBoard(board->Snapshot());
    data->SaveDataForGameOver(board->Score(), 0, board->BoolContinueGame());
    EXPECT_EQ(store.GetString("ROUNDDRAWS", ""),
              std::to_string(seed) + ":" + std::to_string(counts.waitingBricks) + ":" +
                  std::to_string(counts.coinDraws) + ":" + std::to_string(steps));

    data->Load();
    board->RefreshInitInfo();
    EXPECT_EQ(board->RoundSeed(), seed);
    EXPECT_EQ(board->Streams().Counts(), counts);
    EXPECT_EQ(screen.next->Value(), waiting);
    board->GameStartForWait();
    EXPECT_EQ(board->m_Tally.ticks, steps);

    // A finished round takes its draws out of the store with it.
    data->SaveDataForGameOver(board->Score(), 2, false);
    EXPECT_FALSE(store.HasKey("ROUNDDRAWS"));
    EXPECT_TRUE(errors.empty());
}

// A stored round whose draws are missing (an older save) or damaged still loads, on a new seed,
// with a warning or an error that says which.
TEST_F(RoundDrawsTest, StoredRoundWithoutUsableDrawsLoadsOnANewSeed) {
    struct Case {
        const char* stored;  // null: no key
        bool error;
    };
    Start();
    for (const Case c : {Case{nullptr, false}, Case{"abc", true}, Case{"0:1:2", true},
                         Case{"5:1", true}, Case{"9:-1:0", true}, Case{"9:1:0:-4", true},
                         Case{"9:1:0:4294967296", true}, Case{"9:1:0:1:1", true}}) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "(none)");
        testing_support::StoreColumns(store, {{8, 4}, {16}, {}, {}, {}});
        if (c.stored != nullptr)
            store.SetString("ROUNDDRAWS", c.stored);
        else
            store.DeleteKey("ROUNDDRAWS");
        testing_support::LogCapture log;
        data->Load();
        board->RefreshInitInfo();
        EXPECT_EQ(BoardColumns(), (Columns{{8, 4}, {16}, {}, {}, {}}));
        EXPECT_NE(board->RoundSeed(), 0u);
        EXPECT_EQ(board->Streams().Counts().waitingBricks, 1u);
        EXPECT_EQ(log.Has(engine::log::Level::Error, "\"ROUNDDRAWS\""), c.error);
        EXPECT_EQ(log.Has(engine::log::Level::Warning, "without its seed"), !c.error);
    }
}

// A round saved before its steps were kept (three numbers) goes on with its own draws and
// counts its steps from 0.
TEST_F(RoundDrawsTest, StoredDrawsWithoutStepsGoOnFromStepZero) {
    Start();
    testing_support::StoreColumns(store, {{8, 4}, {16}, {}, {}, {}});
    store.SetString("ROUNDDRAWS", "77:3:1");
    data->Load();
    board->RefreshInitInfo();
    EXPECT_EQ(board->RoundSeed(), 77u);
    EXPECT_EQ(board->Streams().Counts(), (rules::StreamCounts{.waitingBricks = 3, .coinDraws = 1}));
    board->GameStartForWait();
    EXPECT_EQ(board->m_Tally.ticks, 0);
    EXPECT_TRUE(errors.empty());
}

// Start-up or a restart before any shot keeps the round's seed; a round that was played hands
// on to the run's next seed, and a seed asked for is the one the next round plays.
TEST_F(RoundDrawsTest, FreshBoardsTakeTheRunsSeedsInTurn) {
    Start();
    rules::RoundSeeds run(1);
    const uint64_t first = run.NextRoundSeed();
    EXPECT_EQ(board->RoundSeed(), first);
    const int firstWaiting = screen.next->Value();
    Restart();
    EXPECT_EQ(board->RoundSeed(), first);
    EXPECT_EQ(screen.next->Value(), firstWaiting);

    PlayShots(1);
    Restart();
    EXPECT_EQ(board->RoundSeed(), run.NextRoundSeed());

    board->SeedNextRound(123456);
    PlayShots(1);
    Restart();
    EXPECT_EQ(board->RoundSeed(), 123456u);
    PlayShots(1);
    Restart();
    EXPECT_EQ(board->RoundSeed(), run.NextRoundSeed());
}

}  // namespace
