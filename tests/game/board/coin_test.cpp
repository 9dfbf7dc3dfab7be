#include "tests/game/board/board_fixture.h"

#include <cmath>

#include "game/feedback/CoinPickup.h"

namespace {

float Distance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class CoinTest : public BoardTest {};

// The fifteenth merge since the last coin, then a stable board: a coin appears right under the
// lowest brick of a column with at most six bricks.
TEST_F(CoinTest, FifteenthMergePlacesACoinUnderAColumn) {
    StartWith({{2, 4, 2, 4, 2, 4, 2}, {}, {8}, {}, {}});
    StopDescent();
    board->m_Round.mergesSinceCoin = 13;
    ShootValue(2, 8);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board->m_Round.mergesSinceCoin, 14);
    EXPECT_FALSE(screen.money->State());

    ShootValue(2, 16);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board->m_Round.mergesSinceCoin, 15);
    ASSERT_TRUE(screen.money->State());
    const int array = screen.money->Array();
    EXPECT_NE(array, 0);  // seven bricks: never chosen
    EXPECT_EQ(screen.money->Index(), static_cast<int>(BoardColumns()[array].size()));
    EXPECT_TRUE(screen.money->m_Money->ActiveSelf());
    EXPECT_EQ(screen.money->m_Money->LocalPosition(),
              BoardGeometry::CellPosition(array, screen.money->Index()));
    // Placing a coin does not restart the count.
    EXPECT_EQ(board->m_Round.mergesSinceCoin, 15);
}

TEST_F(CoinTest, ShotIntoTheCoinColumnCollectsIt) {
    StartWith({{2, 4, 2, 4}, {}, {}, {}, {}});
    store.SetInt("MONEY", 10);
    data->m_Money = 10;
    board->m_Round.mergesSinceCoin = 20;
    PlaceCoin(3, 0);

    ShootValue(1, 8);  // another column: the coin stays
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(screen.money->State());
    EXPECT_EQ(screen.money->Array(), 3);

    ShootValue(3, 8);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(screen.money->State());
    EXPECT_FALSE(screen.money->m_Money->ActiveSelf());
    EXPECT_EQ(data->Money(), 11);
    EXPECT_EQ(board->GetMoney(), 1);
    EXPECT_EQ(board->m_Round.mergesSinceCoin, 0);
    EXPECT_EQ(std::count(audio.played.begin(), audio.played.end(), "money"), 1);
    // The resolved shot hands the round's coins to the store with the round.
    RunFrames(1);
    EXPECT_EQ(data->GetMoney(), 1);
    EXPECT_EQ(store.GetInt("GETMONEY"), 1);
}

// The collected coin flies from its cell, with its "+1", to the round's counter: the count goes up
// only when it lands, and the counter then swells and settles back.
TEST_F(CoinTest, ACollectedCoinFliesToTheCounterWhichCountsItOnLanding) {
    StartWith({{}, {}, {}, {}, {}});
    StopDescent();
    RunFrames(1);
    CoinPickup& pickup = *screen.coinPickup;
    EXPECT_EQ(pickup.m_Count->text, "0");
    PlaceCoin(3, 2);
    const engine::Vec3 cell = screen.money->m_Money->WorldPosition();
    const engine::Vec3 icon = pickup.m_Icon->WorldPosition();

    ShootValue(3, 2);
    ASSERT_TRUE(RunUntil([&] { return pickup.Flying(); }));
    ASSERT_TRUE(pickup.m_Flyer->ActiveSelf());
    EXPECT_LT(Distance(pickup.m_Flyer->WorldPosition(), cell), 5) << "it leaves from the cell";
    EXPECT_FALSE(screen.money->m_Money->ActiveSelf()) << "the coin left the board";
    EXPECT_EQ(board->GetMoney(), 1);
    float distance = Distance(pickup.m_Flyer->WorldPosition(), icon);
    int frames = 0;
    while (pickup.Flying() && frames++ < 60) {
        EXPECT_EQ(pickup.m_Count->text, "0") << "frame " << frames;
        RunFrames(1);
        const float now = Distance(pickup.m_Flyer->WorldPosition(), icon);
        EXPECT_LE(now, distance + 1e-3f) << "frame " << frames;
        distance = now;
    }
    EXPECT_GE(frames, 10) << "a flight the eye can follow";
    EXPECT_LE(frames, 25);
    RunFrames(1);
    EXPECT_FALSE(pickup.m_Flyer->ActiveSelf());
    EXPECT_EQ(pickup.m_Count->text, "1");
    EXPECT_GT(pickup.Owner().LocalScale().x, 1.1f) << "the counter pulses as the coin lands";
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(pickup.Owner().LocalScale().x, 1);
}

// A coin far below the other columns' bricks is still collected by any shot into its column.
TEST_F(CoinTest, CoinRowDoesNotMatterForThePickup) {
    StartWith({{}, {}, {}, {}, {}});
    PlaceCoin(4, 5);
    ShootValue(4, 2);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(screen.money->State());
    EXPECT_EQ(board->GetMoney(), 1);
}

// When a merge removes a brick above the coin, the coin slides up in its time (1 s) so that it
// sits right under the column's lowest brick again.
TEST_F(CoinTest, CoinSlidesUpWhenItsColumnCloses) {
    StartWith({{}, {2}, {4, 8}, {}, {}});
    PlaceCoin(2, 2);
    ShootValue(1, 8);  // the 8 of column 2 slides left into the shot
    ASSERT_TRUE(RunUntil([&] { return screen.money->Tween(); }));
    EXPECT_EQ(screen.money->Index(), 1);
    RunSeconds(0.5f);
    EXPECT_TRUE(screen.money->Tween());
    RunSeconds(0.55f);
    EXPECT_FALSE(screen.money->Tween());
    EXPECT_EQ(screen.money->m_Money->LocalPosition(), BoardGeometry::CellPosition(2, 1));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BoardColumns(), (Columns{{}, {2, 16}, {4}, {}, {}}));
}

TEST_F(CoinTest, NoCoinWhenEveryColumnHoldsSevenBricks) {
    Columns full(5);
    for (size_t c = 0; c < 5; ++c) {
        for (size_t r = 0; r < 7; ++r)
            full[c].push_back((r + c) % 2 == 0 ? 2 : 4);
    }
    StartWith(full);
    EXPECT_EQ(board->RandomMoneyArray(), -1);
    board->m_Round.mergesSinceCoin = 15;
    board->GiveMoney();
    EXPECT_FALSE(screen.money->State());
}

TEST_F(CoinTest, CoinColumnsAreDrawnAmongTheShortOnes) {
    Columns board7(5);
    for (size_t r = 0; r < 7; ++r) {
        for (size_t c : {0u, 1u, 3u})
            board7[c].push_back((r + c) % 2 == 0 ? 2 : 4);
    }
    StartWith(board7);
    for (int i = 0; i < 100; ++i) {
        const int array = board->RandomMoneyArray();
        EXPECT_TRUE(array == 2 || array == 4) << array;
    }
}

TEST_F(CoinTest, ResumedRoundStartsWithoutACoin) {
    StartWith({{2}, {}, {}, {}, {}});
    PlaceCoin(1, 0);
    board->RefreshInitInfo();
    EXPECT_FALSE(screen.money->State());
    EXPECT_EQ(board->m_Round.mergesSinceCoin, 0);
}

}  // namespace
