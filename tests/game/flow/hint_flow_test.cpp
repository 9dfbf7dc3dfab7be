// The coach's hint in play, through the whole game's frame loop: which rounds offer it, the
// notice before the first one, the ghost in the column the search picks, and the round's mark,
// which stays through a restart and keeps the round out of the ranking.
#include <chrono>
#include <ctime>
#include <string>
#include <thread>

#include "engine/scene/image.h"
#include "game/board/AimGuide.h"
#include "game/board/HintGhost.h"
#include "game/panels/HintButton.h"
#include "game/records/DailyLog.h"
#include "game/round/DailySeeds.h"
#include "game/round/Search.h"
#include "game/scene/play_screen.h"
#include "tests/game/flow/recorded_round_fixture.h"

namespace {

class HintTest : public RecordedRoundTest {
  protected:
    HintButton& Button() { return *app().GetScene().FindComponents<HintButton>(true).front(); }
    HintGhost& Ghost() { return *game.play.hint; }
    bool ButtonShown() { return Button().m_Button->ActiveInHierarchy(); }
    void PressKey() {
        app().GetInput().QueueKeyDown("h");
        RunFrames(1);
    }
    void TapButton() {
        engine::Input& input = app().GetInput();
        const engine::Vec3 at = Button().m_Button->WorldPosition();
        const engine::Vec2 point = input.Screen().CanvasToScreen({at.x, at.y});
        input.QueuePointerDown(point);
        RunFrames(1);
        input.QueuePointerUp(point);
        RunFrames(1);
    }
    bool WaitsForShot() {
        return RunUntil([&] {
            return board->State() == GameState::Handle || board->State() == GameState::StartWait ||
                   board->State() == GameState::CourseHandle;
        });
    }
    void ShootAndWait(int column) {
        Shoot(column);
        ASSERT_TRUE(WaitsForShot());
    }
    // The search runs on the worker thread, in real time: frames run until it has answered.
    bool GhostShown() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Ghost().Column() < 0 && Ghost().Seeking() &&
               std::chrono::steady_clock::now() < until) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        RunFrames(1);
        return Ghost().Column() >= 0;
    }
    static int64_t Today() { return records::UtcDay(static_cast<int64_t>(std::time(nullptr))); }
};

// On the worker thread (the desktop) and in slices of frames (the page, which has no threads).
class HintWhere : public HintTest, public testing::WithParamInterface<bool> {};

TEST_P(HintWhere, TheGhostShowsTheColumnTheSearchPicks) {
    StartRound(false);
    if (!GetParam())
        app().Services().worker = nullptr;
    for (int column : {0, 1, 1, 3})
        ShootAndWait(column);
    ASSERT_TRUE(ButtonShown());

    // The first press only says what a hint costs.
    TapButton();
    EXPECT_TRUE(Button().NoticeShown());
    EXPECT_FALSE(Ghost().Seeking());
    EXPECT_FALSE(RecordsManager::Instance()->Hinted());

    // The board as the hint sees it, searched here as a whole at the hint's depth.
    const std::optional<RoundSession> waiting = Button().m_Calls.waitingBoard();
    ASSERT_TRUE(waiting.has_value());
    SearchLimits whole = Ghost().m_Limits;
    whole.budget = {};
    const SearchChoice expected = BestColumn(*waiting, whole);
    ASSERT_GE(expected.column, 0);

    PressKey();
    EXPECT_FALSE(Button().NoticeShown());
    EXPECT_TRUE(RecordsManager::Instance()->Hinted());
    ASSERT_TRUE(GhostShown());
    EXPECT_EQ(Ghost().Column(), expected.column);
    // The ghost brick sits over that column, in the cell the waiting brick would fly to.
    const engine::SceneObject& landing = Ghost().m_Guide->m_Landing->Owner();
    ASSERT_TRUE(landing.ActiveInHierarchy());
    const size_t row = board->BricksDic()[expected.column].size();
    EXPECT_FLOAT_EQ(landing.LocalPosition().x,
                    BoardGeometry::CellPosition(expected.column, static_cast<int>(row)).x);

    // A shot puts the ghost away.
    ShootAndWait(expected.column == 0 ? 1 : 0);
    EXPECT_EQ(Ghost().Column(), -1);
    EXPECT_FALSE(landing.ActiveInHierarchy());
    // Later hints of the hinted round need no notice.
    PressKey();
    EXPECT_FALSE(Button().NoticeShown());
    EXPECT_TRUE(GhostShown());
}

INSTANTIATE_TEST_SUITE_P(Search, HintWhere, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "OnTheWorkerThread" : "InSlicesOfFrames";
                         });

TEST_F(HintTest, TheMarkIsStoredAtOnceSurvivesARestartAndKeepsTheRoundUnranked) {
    StartRound(false);
    for (int column : {2, 4})
        ShootAndWait(column);
    TapButton();
    TapButton();
    ASSERT_TRUE(RecordsManager::Instance()->Hinted());
    // Stored before any further save, so a kill now keeps it.
    EXPECT_NE(store.GetString(RecordsManager::C_RECORDING).find("\"hint\":1"), std::string::npos);
    Kill();
    Start();
    ASSERT_TRUE(RunUntilStill(FlowScreen::Resume));
    flow->PopContinueGame();
    ASSERT_TRUE(WaitsForShot());
    EXPECT_TRUE(RecordsManager::Instance()->Hinted());

    ASSERT_TRUE(PlayToBottomLine());
    if (board->State() == GameState::ContinueWait)
        Decline();
    ASSERT_TRUE(RunUntilStill(FlowScreen::GameOver));
    const records::RecordBook& book = RecordsManager::Instance()->Book();
    ASSERT_FALSE(book.Last().empty());
    EXPECT_TRUE(book.Last().front().hinted);
    EXPECT_TRUE(book.Top(0).empty()) << "a hinted round is never ranked";
}

// Which rounds offer the hint: every round that is not ranked on a board of the world.
struct Offer {
    const char* name;
    // Before start-up: what the store holds; then how the round starts.
    std::function<void(HintTest&, engine::MemoryStore&)> before;
    std::function<void(HintTest&, GameManager&)> start;
    bool offered;
};

class HintOffer : public HintTest, public testing::WithParamInterface<Offer> {
  public:
    using HintTest::Today;
};

TEST_P(HintOffer, OnlyInRoundsThatAreNotRanked) {
    const Offer& offer = GetParam();
    if (offer.before)
        offer.before(*this, store);
    StartAtHome();
    offer.start(*this, *flow);
    ASSERT_TRUE(WaitsForShot());
    RunFrames(2);
    EXPECT_EQ(ButtonShown(), offer.offered);
    PressKey();
    PressKey();
    EXPECT_EQ(RecordsManager::Instance()->Hinted(), offer.offered);
    EXPECT_EQ(GhostShown(), offer.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, HintOffer,
    testing::Values(
        Offer{"Normal", nullptr, [](HintTest&, GameManager& flow) { flow.GameStart(0); }, true},
        Offer{"Hard", nullptr, [](HintTest&, GameManager& flow) { flow.GameStart(1); }, true},
        Offer{"Challenge", nullptr,
              [](HintTest&, GameManager& flow) {
                  flow.StartChallenge({.mode = 0, .seed = 77, .score = 10});
              },
              true},
        Offer{"TodaysFirstDaily", nullptr, [](HintTest&, GameManager& flow) { flow.StartDaily(0); },
              false},
        Offer{"DailyPractice",
              [](HintTest&, engine::MemoryStore& store) {
                  store.SetString("DAILY_LOG", "0:" + std::to_string(HintOffer::Today()) + ":500");
              },
              [](HintTest&, GameManager& flow) { flow.StartDaily(0); }, true},
        // Today's hard daily is still to be ranked when only the normal one was played.
        Offer{"TheOtherModesFirstDaily",
              [](HintTest&, engine::MemoryStore& store) {
                  store.SetString("DAILY_LOG", "0:" + std::to_string(HintOffer::Today()) + ":500");
              },
              [](HintTest&, GameManager& flow) { flow.StartDaily(1); }, false},
        Offer{"Tutorial", [](HintTest&, engine::MemoryStore& store) { store.SetInt("COURSE", 0); },
              [](HintTest&, GameManager& flow) { flow.GameStart(0); }, false}),
    [](const testing::TestParamInfo<Offer>& param) { return std::string(param.param.name); });

}  // namespace
