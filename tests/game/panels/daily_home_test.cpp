// Home's daily button: today's state (not played, or the ranked score, with the streak) and the
// round it starts.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "game/board/GamePlayManager.h"
#include "game/flow/GameManager.h"
#include "game/localization/LocalText.h"
#include "game/panels/DailyCard.h"
#include "game/panels/HomePanel.h"
#include "game/progress/GameDataManager.h"
#include "game/records/ChallengeCode.h"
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
    // The button's line (a language table key), its tick (both played today), its streak badge
    // (the longer streak); each mode's line on the daily card.
    const char* summary;
    bool bothPlayed;
    int streak;
    std::string normal;
    std::string hard;
};

class DailyHome : public PanelsTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(DailyHome, HomeShowsTodaysStateAndTheStreakOfEachDailyRound) {
    const HomeCase& c = GetParam();
    records::DailyLog log;
    for (const Played& p : c.log)
        log.Add(Today() - p.daysAgo, p.mode, p.score);
    store.SetString(records::kDailyLogKey, log.Text());
    StartAtHome();
    HomePanel* home = ui->m_Home;
    EXPECT_EQ(home->m_DailyState->text, Text(c.summary));
    EXPECT_EQ(home->m_DailyDone->ActiveSelf(), c.bothPlayed);
    EXPECT_EQ(home->m_DailyNew->ActiveSelf(), !c.bothPlayed);
    EXPECT_EQ(home->m_DailyStreak->ActiveSelf(), c.streak > 0);
    if (c.streak > 0) {
        EXPECT_EQ(home->m_DailyStreakText->text, std::to_string(c.streak));
    }
    EXPECT_FALSE(home->m_DailyCard->IsOpen());
    Tap(Part(home, "DailyBtn"));
    RunFrames(2);
    ASSERT_TRUE(home->m_DailyCard->IsOpen());
    EXPECT_EQ(home->m_DailyCard->m_State[0]->text, c.normal);
    EXPECT_EQ(home->m_DailyCard->m_State[1]->text, c.hard);
}

INSTANTIATE_TEST_SUITE_P(
    States, DailyHome,
    ::testing::Values(HomeCase{"FirstEver", {}, "DAILYNEW", false, 0, "Not played", "Not played"},
                      HomeCase{"PlayedYesterday",
                               {{0, 1, 50}},
                               "DAILYNEW",
                               false,
                               1,
                               "Not played · streak 1",
                               "Not played"},
                      HomeCase{"PlayedToday",
                               {{0, 2, 5}, {0, 1, 6}, {0, 0, 47304}},
                               "DAILYONE",
                               false,
                               3,
                               "Today 47,304 · streak 3",
                               "Not played"},
                      HomeCase{"HardModeOnly",
                               {{1, 0, 900}},
                               "DAILYONE",
                               false,
                               1,
                               "Not played",
                               "Today 900 · streak 1"},
                      HomeCase{"BothToday",
                               {{0, 0, 1200}, {1, 1, 40}, {1, 0, 8000}},
                               "DAILYBOTH",
                               true,
                               2,
                               "Today 1,200 · streak 1",
                               "Today 8,000 · streak 2"},
                      HomeCase{"AGapEndsTheStreak",
                               {{0, 3, 5}, {0, 0, 7}},
                               "DAILYONE",
                               false,
                               1,
                               "Today 7 · streak 1",
                               "Not played"}),
    [](const auto& test) { return std::string(test.param.name); });

// Each of the card's buttons plays its mode's daily seed; home comes back without the card.
TEST_F(PanelsTest, TheDailyCardPlaysTodaysSeedOfEachMode) {
    StartAtHome();
    for (const int mode : {0, 1}) {
        Tap(Part(ui->m_Home, "DailyBtn"));
        RunFrames(2);
        Tap(Part(ui->m_Home, mode == 0 ? "DailyNormalBtn" : "DailyHardBtn"));
        ASSERT_TRUE(RunUntil([this] { return game.play.board->State() == GameState::StartWait; }));
        EXPECT_EQ(game.play.board->RoundSeed(), rules::DailySeed(Today(), mode));
        EXPECT_EQ(data->GameMode(), mode);
        GameManager::Instance()->GameHome();
        ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_Home); }));
        EXPECT_FALSE(ui->m_Home->m_DailyCard->IsOpen());
    }
}

// Its close button, a tap beside it and Escape each close the card, and start nothing.
TEST_F(PanelsTest, TheDailyCardClosesWithoutStartingARound) {
    StartAtHome();
    HomePanel* home = ui->m_Home;
    const std::function<void()> closers[] = {
        [&] { Tap(Part(home, "DailyCloseBtn")); },
        [&] {
            TapAt({0, -520});
        },
        [&] { KeyDown("escape"); },
    };
    for (const auto& close : closers) {
        Tap(Part(home, "DailyBtn"));
        RunFrames(2);
        ASSERT_TRUE(home->m_DailyCard->IsOpen());
        close();
        RunFrames(2);
        EXPECT_FALSE(home->m_DailyCard->IsOpen());
        EXPECT_TRUE(IsOpenAndStill(home));
    }
}

class DailyShare : public PanelsTest {
  protected:
    // Plays a round into the column under canvas x `x` until its game over is in; its score.
    int PlayToGameOver(float x) {
        RunSeconds(1.2f);
        for (int shot = 0; shot < 60 && !ui->m_GameOver->UIState(); ++shot) {
            TapAt({x, -300});
            RunSeconds(0.7f);
        }
        EXPECT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_GameOver); }));
        return GamePlayManager::Instance()->Score();
    }
    void PlayDaily(int mode) {
        Tap(Part(ui->m_Home, "DailyBtn"));
        RunFrames(2);
        Tap(Part(ui->m_Home, mode == 0 ? "DailyNormalBtn" : "DailyHardBtn"));
    }
    void BackHome() {
        GameManager::Instance()->GameHome();
        ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_Home); }));
        RunSeconds(3);  // the round's coins roll up on home, and a tap would stop them
    }
    std::string Shared() {
        Tap(Part(ui->m_GameOver, "ShareBtn"));
        return device.Shares().empty() ? std::string() : device.Shares().back().text;
    }
};

// A daily round's game over offers "Share today's": the day's challenge code with the day's
// ranked score, also after a practice round of the day; any other round shares itself.
TEST_F(DailyShare, ADailysGameOverSharesTheDaysCodeWithItsRankedScore) {
    store.SetInt("AD", 0);  // no interstitial between the rounds
    StartAtHome();
    PlayDaily(1);
    const int ranked = PlayToGameOver(-210);
    EXPECT_EQ(TextOf(ui->m_GameOver, "ShareText"), Text("SHARETODAY"));
    const std::string today =
        " " + records::EncodeChallenge({1, rules::DailySeed(Today(), 1), ranked});
    std::string text = Shared();
    EXPECT_TRUE(text.starts_with(LocalText("SHARETODAYSCORE", std::to_string(ranked)))) << text;
    EXPECT_TRUE(text.ends_with(today)) << text;

    BackHome();
    PlayDaily(1);
    const int practice = PlayToGameOver(-80);
    EXPECT_EQ(TextOf(ui->m_GameOver, "ShareText"), Text("SHARETODAY"));
    text = Shared();
    EXPECT_TRUE(text.ends_with(today)) << "practice " << practice << ": " << text;

    BackHome();
    GameManager::Instance()->GameStart(1);
    const int score = PlayToGameOver(-210);
    EXPECT_EQ(TextOf(ui->m_GameOver, "ShareText"), Text("SHARE"));
    text = Shared();
    EXPECT_TRUE(text.starts_with(LocalText("SHARESCORE", std::to_string(score)))) << text;
    EXPECT_FALSE(text.ends_with(today)) << text;
}

}  // namespace
