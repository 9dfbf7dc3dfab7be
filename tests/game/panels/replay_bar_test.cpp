// The replay bar over the play screen: it follows the watched replay's progress and speed, sets
// the speed, leaves, and gives the pause control back.
#include <memory>
#include <vector>

#include "engine/scene/image.h"
#include "game/panels/ReplayBar.h"
#include "game/records/ReplayPlayback.h"
#include "tests/game/panels/panels_fixture.h"

namespace {

// Puts a playback of its own behind the replay bar and checks that the bar follows it. Each test
// changes the playback directly or taps a button, lets frames run, and reads the bar, the pause
// control or the recorded callbacks. No recorded round is played, so progress and speed are just
// numbers the tests set.
class ReplayBarTest : public PanelsTest {
  protected:
    void SetUp() override {
        StartAtHome();
        bar = app_.GetScene().FindComponents<ReplayBar>(true).front();
        // The pointer is looked up at each call, so the bar notices a new playback, or null when
        // there is none.
        bar->m_Playback = [this] { return playback.get(); };
        pause = app_.GetScene().Root().FindDescendant("PauseBtn");
        // A replay plays with no panel over the board.
        ui->CloseCurrentPanel(nullptr, 0);
        RunSeconds(0.8f);
    }
    // Only the replay's length matters here. The callbacks note speeds and leaving, and the one
    // frame lets the bar pick up the new playback.
    void Watch(int frames) {
        records::RoundRecord record;
        record.replay.frames = frames;
        playback = std::make_unique<records::ReplayPlayback>(record);
        playback->m_ApplySpeed = [this](int speed) { applied.push_back(speed); };
        playback->m_OnLeave = [this] { ++leaves; };
        RunFrames(1);
    }
    bool SpeedChosen(int index) {
        // The home panel's play button lends the wide picture that marks a chosen speed.
        const auto* wide = Part(ui->m_Home, "PlayBtn")->GetComponent<engine::Image>();
        return bar->m_Speeds[static_cast<size_t>(index)]->sprite == wide->sprite;
    }

    ReplayBar* bar = nullptr;
    engine::SceneObject* pause = nullptr;
    std::unique_ptr<records::ReplayPlayback> playback;
    std::vector<int> applied;
    int leaves = 0;
};

TEST_F(ReplayBarTest, ShowsOnlyWhileAReplayPlaysAndHidesThePauseControlMeanwhile) {
    EXPECT_FALSE(bar->m_Bar->ActiveSelf());
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->ActiveSelf());
    Watch(300);
    EXPECT_TRUE(bar->m_Bar->ActiveSelf());
    EXPECT_FALSE(pause->ActiveSelf());
    // No playback at all must look the same as before the replay: bar gone, pause control back.
    playback.reset();
    RunFrames(1);
    EXPECT_FALSE(bar->m_Bar->ActiveSelf());
    EXPECT_TRUE(pause->ActiveSelf());
}

TEST_F(ReplayBarTest, TheFillGrowsFromTheTracksLeftEndWithTheProgress) {
    Watch(200);
    const engine::SceneObject& fill = bar->m_Fill->Owner();
    const struct {
        int played;
        float width;
    } cases[] = {{0, 0}, {50, 60}, {200, 240}, {400, 240}};
    // The full width is 240, so 50 of 200 frames give 60, and 400 frames stay at 240.
    for (const auto& c : cases) {
        playback->SetFramesPlayed(c.played);
        RunFrames(1);
        EXPECT_FLOAT_EQ(bar->m_Fill->size.x, c.width) << c.played;
        // The fill is placed by its middle, so it must shift as it widens: at width 60 its middle
        // is at -90.
        EXPECT_FLOAT_EQ(fill.LocalPosition().x - c.width / 2, -120) << "left end, " << c.played;
    }
}

TEST_F(ReplayBarTest, SpeedButtonsSetTheSpeedAndMarkTheChosenOne) {
    Watch(300);
    EXPECT_TRUE(SpeedChosen(0));
    EXPECT_FALSE(SpeedChosen(2));
    // The order starts away from speed 1, which is chosen at first, so every tap is a real change.
    const int expected[] = {4, 2, 1};
    const int buttons[] = {2, 1, 0};
    for (size_t i = 0; i < std::size(buttons); ++i) {
        Tap(&bar->m_Speeds[static_cast<size_t>(buttons[i])]->Owner());
        EXPECT_EQ(playback->Speed(), expected[i]);
        EXPECT_EQ(applied.back(), expected[i]);
        EXPECT_TRUE(SpeedChosen(buttons[i]));
    }
}

TEST_F(ReplayBarTest, LeaveEndsTheReplayOnceAndTheBarGoes) {
    Watch(300);
    Tap(bar->m_Bar->FindDescendant("Leave"));
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(playback->Left());
    // The playback still exists here, so the bar goes because the replay was left.
    EXPECT_FALSE(bar->m_Bar->ActiveSelf());
    EXPECT_TRUE(pause->ActiveSelf());
}

}  // namespace
