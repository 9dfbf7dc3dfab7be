// The coach's review of a watched round, through the whole game's frame loop: the search goes
// over the round's shots while a progress strip shows, the replay stops before each marked shot
// with the played and the better column shown, goes on when told, and still plays out exactly.
#include <chrono>
#include <thread>

#include "engine/scene/image.h"
#include "game/board/AimGuide.h"
#include "game/panels/ReviewCoach.h"
#include "game/records/ReviewJob.h"
#include "tests/game/flow/recorded_round_fixture.h"

namespace {

class ReviewTest : public RecordedRoundTest, public testing::WithParamInterface<bool> {
  protected:
    ReviewCoach& Coach() { return *app().GetScene().FindComponents<ReviewCoach>(true).front(); }
    void TapAt(const engine::SceneObject& object) {
        engine::Input& input = app().GetInput();
        const engine::Vec3 at = object.WorldPosition();
        const engine::Vec2 point = input.Screen().CanvasToScreen({at.x, at.y});
        input.QueuePointerDown(point);
        RunFrames(1);
        input.QueuePointerUp(point);
        RunFrames(1);
    }
    // Runs frames, in real time as the worker thread needs, until `done`.
    bool RunUntilReal(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < until) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
};

// On the worker thread (the desktop) and in slices of frames (the page).
TEST_P(ReviewTest, StopsAtEachMarkedShotAndStillPlaysOutExactly) {
    StartRound(false);
    ASSERT_TRUE(PlayToBottomLine());
    if (board->State() == GameState::ContinueWait)
        Decline();
    ASSERT_TRUE(RunUntilStill(FlowScreen::GameOver));
    const records::RoundRecord round = LastRound();
    // What the review must find: the same search over the record, at once.
    records::ReviewJob whole(round, Coach().m_Limits, std::chrono::microseconds{0});
    whole.Advance();
    const std::vector<ReviewMark> expected = whole.Marks();
    ASSERT_FALSE(expected.empty()) << "a round shot from a fixed order has shots to improve";

    if (!GetParam())
        app().Services().worker = nullptr;
    RecordsManager& records = *RecordsManager::Instance();
    ASSERT_TRUE(records.Watch(round.id));
    RunFrames(1);
    // Watching alone reviews nothing: the bulb asks for it.
    EXPECT_FALSE(Coach().Reviewing());
    ASSERT_TRUE(Coach().m_Ask->ActiveInHierarchy());
    TapAt(*Coach().m_Ask);
    EXPECT_FALSE(Coach().m_Ask->ActiveInHierarchy());
    EXPECT_TRUE(!Coach().Reviewing() || Coach().m_Strip->ActiveInHierarchy())
        << "the strip shows while it reviews";
    ASSERT_TRUE(RunUntilReal([&] { return !Coach().Reviewing(); }));
    ASSERT_EQ(Coach().Marks().size(), expected.size());

    std::vector<int> shotFrames;
    for (const records::ReplayEvent& event : round.replay.events) {
        if (event.kind == records::ReplayEvent::Kind::Shot)
            shotFrames.push_back(event.frame);
    }
    for (const ReviewMark& mark : expected) {
        ASSERT_TRUE(RunUntil([&] { return Coach().Stopped(); }, 30 * 600)) << "shot " << mark.shot;
        EXPECT_EQ(board->m_Tally.ticks, shotFrames[static_cast<size_t>(mark.shot)]);
        EXPECT_EQ(Coach().m_Played->m_Landing->Owner().LocalPosition().x,
                  BoardGeometry::CellPosition(mark.played, 0).x);
        EXPECT_EQ(Coach().m_Better->m_Landing->Owner().LocalPosition().x,
                  BoardGeometry::CellPosition(mark.best, 0).x);
        EXPECT_TRUE(Coach().m_GoOn->ActiveInHierarchy());
        // Held: the round does not go on by itself.
        const int ticks = board->m_Tally.ticks;
        RunFrames(60);
        EXPECT_EQ(board->m_Tally.ticks, ticks);
        Coach().GoOn();
        RunFrames(1);
        EXPECT_FALSE(Coach().Stopped());
        EXPECT_FALSE(Coach().m_Better->m_Landing->Owner().ActiveInHierarchy());
    }
    ASSERT_TRUE(RunUntil([&] { return records.LastReplayMatched().has_value(); }, 30 * 600));
    EXPECT_TRUE(*records.LastReplayMatched()) << "the stops leave the replay exact";
}

INSTANTIATE_TEST_SUITE_P(Search, ReviewTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "OnTheWorkerThread" : "InSlicesOfFrames";
                         });

}  // namespace
