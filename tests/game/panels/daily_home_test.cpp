// Home's daily button: today's state (not played, or the ranked score, with the streak) and the
// round it starts.
#include <chrono>
#include <string>
#include <vector>

#include "game/board/GamePlayManager.h"
#include "game/panels/HomePanel.h"
#include "game/records/DailyLog.h"
#include "game/records/DailyRounds.h"
#include "game/round/DailySeeds.h"
#include "tests/game/panels/panels_fixture.h"

namespace {

int64_t Today() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return records::UtcDay(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// One daily round in the log: its mode, its day counted from today, its score.
struct Played {
    int mode;
    int daysAgo;
    int score;
};

struct HomeCase {
    const char* name;
    std::vector<Played> log;
    bool playedToday;
    std::string state;  // empty: the "not played" text
    int streak;
};

class DailyHome : public PanelsTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(DailyHome, HomeShowsTodaysStateAndTheStreak) {
    const HomeCase& c = GetParam();
    records::DailyLog log;
    for (const Played& p : c.log)
        log.Add(Today() - p.daysAgo, p.mode, p.score);
    store.SetString(records::kDailyLogKey, log.Text());
    StartAtHome();
    HomePanel* home = ui->m_Home;
    EXPECT_EQ(home->m_DailyState->text, c.state.empty() ? Text("DAILYNEW") : c.state);
    EXPECT_EQ(home->m_DailyDone->ActiveSelf(), c.playedToday);
    EXPECT_EQ(home->m_DailyNew->ActiveSelf(), !c.playedToday);
    EXPECT_EQ(home->m_DailyStreak->ActiveSelf(), c.streak > 0);
    if (c.streak > 0) {
        EXPECT_EQ(home->m_DailyStreakText->text, std::to_string(c.streak));
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, DailyHome,
    ::testing::Values(
        HomeCase{"FirstEver", {}, false, "", 0},
        HomeCase{"PlayedYesterday", {{0, 1, 50}}, false, "", 1},
        HomeCase{"PlayedToday", {{0, 2, 5}, {0, 1, 6}, {0, 0, 47304}}, true, "Today 47,304", 3},
        HomeCase{"HardModeOnly", {{1, 0, 900}}, false, "", 0},
        HomeCase{"AGapEndsTheStreak", {{0, 3, 5}, {0, 0, 7}}, true, "Today 7", 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PanelsTest, TheDailyButtonPlaysTodaysSeed) {
    StartAtHome();
    Tap(Part(ui->m_Home, "DailyBtn"));
    ASSERT_TRUE(RunUntil([this] { return game.play.board->State() == GameState::StartWait; }));
    EXPECT_EQ(game.play.board->RoundSeed(), rules::DailySeed(Today(), 0));
}

}  // namespace
