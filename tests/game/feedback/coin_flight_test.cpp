/*
 * Flies a row of coins with FlyCoins and follows them frame by frame. The fixture puts five hidden
 * coins under a panel and an AudioManager with a named coin sound on main; the tests then step
 * time and look at the coins and the recorded sounds. A frame lasts a thirtieth of a second, so 30
 * frames make one second of flight.
 */
#include <vector>

#include "game/feedback/AudioManager.h"
#include "game/feedback/CoinFlight.h"
#include "tests/game/feedback/feedback_fixture.h"

namespace {

class CoinFlightTest : public FeedbackTest {
  protected:
    CoinFlightTest() {
        main->AddComponent<AudioManager>().m_Money = "coin";
        engine::SceneObject& panel = scene().CreateObject("Panel");
        // The offset makes local and world positions differ, so a target taken in the wrong space
        // would miss.
        panel.SetLocalPosition({0, -200, 0});
        coins = &panel.CreateChild("CoinImage");
        for (int i = 0; i < 5; ++i)
            coins->CreateChild("Coin").SetActive(false);
    }
    engine::SceneObject& Coin(size_t i) const { return *coins->Children()[i]; }

    static constexpr engine::Vec3 kStart{100, 31.8f, 0};
    static constexpr engine::Vec3 kTarget{-200, 500, 0};
    engine::SceneObject* coins = nullptr;
};

// Coins leave 0.1 s apart, land 1 s after leaving, each with a coin sound, and go back to the
// start hidden, at half size.
TEST_F(CoinFlightTest, CoinsLeaveOneTenthApartAndLandASecondLater) {
    FlyCoins(*coins, kStart, kTarget);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(Coin(i).ActiveSelf());
        EXPECT_EQ(Coin(i).LocalPosition(), kStart);
    }
    RunFrames(4);  // 0.13 s: the first two are on their way
    EXPECT_NE(Coin(0).LocalPosition(), kStart);
    EXPECT_NE(Coin(1).LocalPosition(), kStart);
    EXPECT_EQ(Coin(2).LocalPosition(), kStart);

    // Zero means not landed yet. Frames are counted from the launch, and four have already run, so
    // the loop starts at 5.
    std::vector<int> landedAt(5, 0);
    for (int frame = 5; frame <= 50; ++frame) {
        RunFrames(1);
        for (size_t i = 0; i < 5; ++i) {
            if (landedAt[i] == 0 && !Coin(i).ActiveSelf())
                landedAt[i] = frame;
        }
    }
    for (size_t i = 0; i < 5; ++i) {
        // A tenth of a second is 3 frames, so coin 0 is due at frame 30 and coin 4 at 30 + 12 =
        // 42. One frame more is allowed for rounding.
        const int expected = 30 + 3 * static_cast<int>(i);
        EXPECT_GE(landedAt[i], expected) << i;
        EXPECT_LE(landedAt[i], expected + 1) << i;
        EXPECT_EQ(Coin(i).LocalPosition(), kStart);
        EXPECT_FLOAT_EQ(Coin(i).LocalScale().x, 0.5f);
    }
    EXPECT_EQ(audio.played, std::vector<std::string>(5, "coin"));
}

TEST_F(CoinFlightTest, CoinsReachTheTargetInWorldSpace) {
    FlyCoins(*coins, kStart, kTarget);
    // One frame before landing, as a coin that lands is hidden and moved back to the start.
    RunFrames(29);
    EXPECT_TRUE(Coin(0).ActiveSelf());
    const engine::Vec3 near = Coin(0).WorldPosition();
    EXPECT_NEAR(near.x, kTarget.x, 2);
    EXPECT_NEAR(near.y, kTarget.y, 4);
}

TEST_F(CoinFlightTest, SoundOffFliesSilentlyAndNoCoinsIsNothing) {
    data->AudioState(false);
    FlyCoins(*coins, kStart, kTarget);
    // Long enough for the last coin, which leaves at 0.4 s and lands at 1.4 s.
    RunSeconds(1.5f);
    EXPECT_TRUE(audio.played.empty());
    EXPECT_FALSE(Coin(4).ActiveSelf());

    engine::SceneObject& empty = scene().CreateObject("NoCoins");
    FlyCoins(empty, kStart, kTarget);
    RunSeconds(1.5f);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
