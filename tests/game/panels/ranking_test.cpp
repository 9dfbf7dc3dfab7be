// The ranking panel over home and pause (its tabs, rows, statistics, Watch and challenge), and
// the game-over marks of where a round stands.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/image.h"
#include "engine/scene/text_label.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/GameManager.h"
#include "game/localization/LocalText.h"
#include "game/panels/ChallengeCopy.h"
#include "game/panels/DailyCalendarView.h"
#include "game/panels/GameOverPanel.h"
#include "game/panels/HomePanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/RankingPanel.h"
#include "game/panels/RankingText.h"
#include "game/panels/ReplayBar.h"
#include "game/panels/RoundMarks.h"
#include "game/panels/TextWrap.h"
#include "game/records/ChallengeCode.h"
#include "game/records/DailyRounds.h"
#include "game/records/RecordsManager.h"
#include "tests/game/panels/panels_fixture.h"
#include "tests/game/panels/ranking_book.h"

namespace {

class RankingTest : public PanelsTest {
  protected:
    // Home with the ranking bound to this test's book, and the ranking opened from home.
    void OpenFromHome() {
        StartAtHome();
        Bind();
        Tap(Part(ui->m_Home, "RankBtn"));
        ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_Ranking); }));
    }
    void Bind() {
        ranking = ui->m_Ranking;
        ranking->m_Calls.book = [this] { return &book; };
        ranking->m_Calls.watch = [this](int id) {
            watched.push_back(id);
            return watchWorks;
        };
        ranking->m_Calls.challenge = [this](const records::RoundRecord& r) { challenged = r; };
    }
    // The active rows of the list, top first.
    std::vector<engine::SceneObject*> Rows() {
        std::vector<engine::SceneObject*> rows;
        for (const auto& row : Part(ranking, "RowRoot")->Children())
            if (row->ActiveSelf())
                rows.push_back(row.get());
        return rows;
    }
    static std::string RowText(engine::SceneObject* row, const char* name) {
        return row->FindDescendant(name)->GetComponent<engine::TextLabel>()->text;
    }
    std::string Stat(int index) {
        return TextOf(ranking, ("Stat" + std::to_string(index) + "Value").c_str());
    }
    bool TabChosen(int mode) {
        const auto* image =
            Part(ranking, ("Tab" + std::to_string(mode)).c_str())->GetComponent<engine::Image>();
        const auto* chosen = Part(ranking, "ChallengeBtn")->GetComponent<engine::Image>();
        // The wide button picture, its text in the button text colour.
        const auto colour = [this](const std::string& name) {
            return Part(ranking, name.c_str())->GetComponent<engine::TextLabel>()->color;
        };
        const engine::Color text = colour("Tab" + std::to_string(mode) + "Text");
        const engine::Color button = colour("ChallengeBtnText");
        const bool buttonText =
            text.r == button.r && text.g == button.g && text.b == button.b && text.a == button.a;
        EXPECT_EQ(image->sprite == chosen->sprite, buttonText) << "tab " << mode;
        // And a mark that is no colour: the bar under the chosen tab's text.
        const engine::SceneObject* mark = image->Owner().FindChild("ChosenMark");
        EXPECT_EQ(mark != nullptr && mark->ActiveSelf(), image->sprite == chosen->sprite)
            << "tab " << mode;
        return image->sprite == chosen->sprite;
    }

    records::RecordBook book;
    // Null until Bind has run.
    RankingPanel* ranking = nullptr;
    std::vector<int> watched;
    // The answer the watch call gives the panel; false plays the part of a replay that cannot
    // start.
    bool watchWorks = true;
    records::RoundRecord challenged;
};

TEST_F(RankingTest, HomeOpensTheLastPlayedModeWithItsTopRoundsAndStatistics) {
    // The scores are given out of order, so the rows prove the sorting. The round in mode 1 must
    // stay out of both the rows and the statistics of mode 0.
    AddRounds(book, 0, {300, 1200, 800});
    AddRounds(book, 1, {5000});
    OpenFromHome();
    EXPECT_EQ(ranking->Mode(), 0);
    EXPECT_TRUE(TabChosen(0));
    EXPECT_FALSE(TabChosen(1));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    const char* places[] = {"1", "2", "3"};
    const char* scores[] = {"1200", "800", "300"};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(RowText(rows[i], "Place"), places[i]);
        EXPECT_EQ(RowText(rows[i], "Score"), scores[i]);
        // Each round lasts 65 seconds, hence 1:05. The day is worked out by FormatDay here too, so
        // this checks how the line is put together and not the date itself.
        EXPECT_EQ(RowText(rows[i], "Details"), "1:05 played · " + FormatDay(1798156800));
        EXPECT_TRUE(rows[i]->FindDescendant("Brick")->ActiveSelf());
    }
    // Rounds, average, median, largest brick, merges, time played.
    const char* stats[] = {"3", "767", "800", "2048", "36", "3:15"};
    // The average is (300 + 1200 + 800) / 3 = 766.67, shown as 767, and the middle score is 800.
    // Three rounds of 12 merges make 36, and three of 65 seconds make 195, or 3:15. The array
    // needs an entry for each of the kStats statistics.
    for (int i = 0; i < RankingPanel::kStats; ++i)
        EXPECT_EQ(Stat(i), stats[i]) << "statistic " << i;
    EXPECT_FALSE(Part(ranking, "Empty")->ActiveSelf());
    EXPECT_TRUE(Part(ranking, "ChallengeBtn")->ActiveSelf());
}

TEST_F(RankingTest, TabsSwitchModesAndAModeWithoutRoundsSaysSo) {
    AddRounds(book, 0, {300, 1200});
    OpenFromHome();
    // Nothing on home starts the levels mode: without a round of it its tab does not show, and
    // the others (Daily, then World last) share the row, centred.
    EXPECT_FALSE(Part(ranking, "Tab2")->ActiveSelf());
    EXPECT_FLOAT_EQ(Part(ranking, "Tab0")->LocalPosition().x,
                    -Part(ranking, "Tab3")->LocalPosition().x);
    EXPECT_FLOAT_EQ(Part(ranking, "Tab1")->LocalPosition().x,
                    -Part(ranking, "Tab4")->LocalPosition().x);
    Tap(Part(ranking, "Tab1"));
    EXPECT_TRUE(TabChosen(1));
    EXPECT_FALSE(TabChosen(0));
    EXPECT_TRUE(Rows().empty());
    ASSERT_TRUE(Part(ranking, "Empty")->ActiveSelf());
    EXPECT_EQ(TextOf(ranking, "Empty").find("RANKEMPTY"), std::string::npos);
    EXPECT_FALSE(TextOf(ranking, "Empty").empty());
    EXPECT_FALSE(Part(ranking, "ChallengeBtn")->ActiveSelf());
    EXPECT_EQ(Stat(0), "0");
    EXPECT_EQ(Stat(5), "0:00");

    AddRounds(book, 1, {5000});
    AddRounds(book, 2, {700});
    ranking->Refresh();
    EXPECT_TRUE(Part(ranking, "Tab2")->ActiveSelf());
    // Five tabs narrow to fit the screen, in order, none over another.
    float right = -320;
    for (const char* tab : {"Tab0", "Tab1", "Tab2", "Tab4", "Tab3"}) {
        const float x = Part(ranking, tab)->LocalPosition().x;
        const float half = Part(ranking, tab)->GetComponent<engine::Image>()->size.x / 2;
        EXPECT_GE(x - half, right) << tab;
        right = x + half;
    }
    EXPECT_LE(right, 320);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(RowText(Rows()[0], "Score"), "5000");
    EXPECT_EQ(Stat(0), "1");
    Tap(Part(ranking, "Tab2"));
    EXPECT_TRUE(TabChosen(2));
    EXPECT_EQ(RowText(Rows()[0], "Score"), "700");

    Tap(Part(ranking, "Tab0"));
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_TRUE(Part(ranking, "ChallengeBtn")->ActiveSelf());
    // Without a way to hand a challenge over, none is offered.
    ranking->m_Calls.challenge = nullptr;
    ranking->Refresh();
    EXPECT_FALSE(Part(ranking, "ChallengeBtn")->ActiveSelf());
}

TEST_F(RankingTest, TheListShowsTenRowsAndScrollsToTheLast) {
    AddRounds(book, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    OpenFromHome();
    // Of twelve rounds the best ten are listed, with scores 12 down to 3; the rounds scoring 1 and
    // 2 are left out.
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(RowText(rows.front(), "Score"), "12");
    EXPECT_EQ(RowText(rows.back(), "Place"), "10");
    EXPECT_EQ(RowText(rows.back(), "Score"), "3");
    // Dragging up reveals the tenth row inside the view.
    engine::SceneObject* view = Part(ranking, "Viewport");
    // The lower edge of the view is taken as 250 below its position. The last row must start out
    // beneath it, or the drag would prove nothing.
    const float viewBottom = view->WorldPosition().y - 250;
    EXPECT_LT(rows.back()->WorldPosition().y, viewBottom);
    const engine::Vec3 from = view->WorldPosition();
    // The finger goes down 200 below the middle of the view and climbs ten steps of 60, from -200
    // to +400. A frame runs after each step, so the panel sees a drag and not one jump.
    Press({from.x, from.y - 200});
    RunFrames(1);
    for (int step = 1; step <= 10; ++step) {
        Move({from.x, from.y - 200 + 60.0f * static_cast<float>(step)});
        RunFrames(1);
    }
    Release({from.x, from.y + 400});
    RunFrames(1);
    // 44 is taken off to get from the row's position down to its lower edge, and half a unit is
    // allowed for rounding. The whole row must be in view, not just its middle.
    EXPECT_GT(rows.back()->WorldPosition().y - 44, viewBottom - 0.5f);
    EXPECT_TRUE(watched.empty()) << "a drag is no tap on a Watch button";
}

TEST_F(RankingTest, WatchStartsThatRoundsReplayAndClosesTheRanking) {
    AddRounds(book, 0, {300, 1200, 800});
    OpenFromHome();
    // The id is read from the book, at the same index as the row: the 800 round, second after
    // 1200.
    const int second = book.Top(0)[1].id;
    watchWorks = false;
    Tap(Rows()[1]->FindDescendant("Watch"));
    ASSERT_EQ(watched, std::vector<int>{second});
    // Time passes before the check, so a ranking that closed late would be caught too.
    RunSeconds(0.6f);
    EXPECT_TRUE(ranking->UIState()) << "a replay that cannot start leaves the ranking open";
    watchWorks = true;
    Tap(Rows()[1]->FindDescendant("Watch"));
    // The same row is tapped again, now with the call succeeding, so the difference in outcome
    // comes from its answer alone.
    EXPECT_EQ(watched.back(), second);
    EXPECT_FALSE(ranking->UIState());
}

TEST_F(RankingTest, ARoundThatCannotBeReplayedSaysSoInPlaceOfWatch) {
    AddRounds(book, 0, {300});
    // A copy of the stored round that differs only in its score and in being unplayable. With 900
    // against 300 it takes the top row, so row 0 must show the notice and row 1 the Watch button.
    records::RoundRecord resumed = book.Top(0)[0];
    resumed.score = 900;
    resumed.replay.playable = false;
    book.Add(resumed);
    OpenFromHome();
    EXPECT_FALSE(Rows()[0]->FindDescendant("Watch")->ActiveSelf());
    EXPECT_TRUE(Rows()[0]->FindDescendant("NoReplay")->ActiveSelf());
    EXPECT_TRUE(Rows()[1]->FindDescendant("Watch")->ActiveSelf());
    EXPECT_FALSE(Rows()[1]->FindDescendant("NoReplay")->ActiveSelf());
}

TEST_F(RankingTest, ChallengeHandsOverTheBestRoundOfTheChosenMode) {
    AddRounds(book, 0, {300, 1200});
    AddRounds(book, 1, {5000, 7000});
    OpenFromHome();
    Tap(Part(ranking, "Tab1"));
    Tap(Part(ranking, "ChallengeBtn"));
    EXPECT_EQ(challenged.mode, 1);
    EXPECT_EQ(challenged.score, 7000);
    // AddRounds derives the seed from the score, 1000 + 7000 = 8000, so this shows that the replay
    // came along with the right round.
    EXPECT_EQ(challenged.replay.seed, 8000u);
}

TEST_F(RankingTest, PauseRankNotesTheRequestAndOpensTheRankingOverThePause) {
    AddRounds(book, 1, {5000});
    StartAtHome();
    Bind();
    GameManager* flow = GameManager::Instance();
    flow->GameStart(1);
    // Lets the round get under way before it is paused.
    RunSeconds(1.2f);
    flow->GamePause();
    ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_Pause); }));
    Tap(Part(ui->m_Pause, "RankBtn"));
    // The pause panel's button leaves a mark in the flow, and the ranking is then awaited
    // separately.
    EXPECT_TRUE(flow->m_OpenRank);
    ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ranking); }));
    EXPECT_EQ(ranking->Mode(), 1) << "the tab of the paused round's mode";
    EXPECT_EQ(Rows().size(), 1u);
    // Escape closes the ranking, not the pause under it; a second Escape resumes the round.
    KeyDown("escape");
    // Waits until the ranking's object is inactive, not just told to close, so the second Escape
    // finds the pause panel on top.
    ASSERT_TRUE(RunUntil([this] { return !ranking->Owner().ActiveSelf(); }));
    EXPECT_TRUE(IsOpenAndStill(ui->m_Pause)) << "the pause panel is there again";
    KeyDown("escape");
    EXPECT_TRUE(RunUntil([this] { return !ui->m_Pause->UIState(); }));
}

TEST(RankingText, PlayTimesAndDays) {
    const struct {
        int64_t seconds;
        const char* text;
    } times[] = {{-5, "0:00"},    {0, "0:00"},       {59, "0:59"},       {65, "1:05"},
                 {3599, "59:59"}, {3600, "1:00:00"}, {90061, "25:01:01"}};
    // Negative times count as zero, and hours appear from 3600 seconds on. They don't roll over
    // into days: 90061 = 25 * 3600 + 60 + 1 gives 25:01:01.
    for (const auto& c : times)
        EXPECT_EQ(FormatPlayTime(c.seconds), c.text) << c.seconds;
    // A date of zero means no date and gives a dash. For a real date only the length of ten
    // characters is checked. The whole-number text rounds a half up, 766.5 to 767.
    EXPECT_EQ(FormatDay(0), "-");
    EXPECT_EQ(FormatDay(1798156800).size(), 10u);
    EXPECT_EQ(FormatWhole(766.5), "767");
}

}  // namespace

namespace {

// Game over marks a new best, a top-10 place, and a challenge's outcome with both scores.
TEST_F(PanelsTest, GameOverMarksTheRoundsStanding) {
    StartAtHome();
    GameOverPanel* over = ui->m_GameOver;
    // The expected texts are built from whatever score the board holds, one above it for a lost
    // challenge, one below for a won one and equal for a draw.
    const int score = GamePlayManager::Instance()->Score();
    const int best = 96400;
    const struct {
        const char* what;
        RoundStanding standing;
        int best;           // the best score stored
        std::string badge;  // empty: no badge
        std::string caption;
        std::string second;
    } cases[] = {
        {"an ordinary round", {}, best, "", Text("BEST"), "96400"},
        {"a new best", {true, 1}, score, Text("NEWBEST"), Text("BEST"), std::to_string(score)},
        // The book's best under a best score from before the book: its place, not "New best!".
        {"the book's best only",
         {true, 1},
         best,
         LocalText("TOPPLACE", "1"),
         Text("BEST"),
         "96400"},
        {"fourth place", {false, 4}, best, LocalText("TOPPLACE", "4"), Text("BEST"), "96400"},
        {"a challenge lost",
         {true, 1, true, score + 1},
         score,
         Text("CHALLENGELOST"),
         Text("CHALLENGER"),
         std::to_string(score + 1)},
        {"a challenge won",
         {false, 0, true, score - 1},
         best,
         Text("CHALLENGEWON"),
         Text("CHALLENGER"),
         std::to_string(score - 1)},
        {"a challenge drawn",
         {false, 0, true, score},
         best,
         Text("CHALLENGETIE"),
         Text("CHALLENGER"),
         std::to_string(score)},
    };
    // "New best" needs both the book's first place and a stored best equal to this score; with
    // 96400 stored, the same standing gives only the place. A challenge outranks both: the lost
    // one has the standing and stored best of a new best, yet its badge tells of the loss.
    for (const auto& c : cases) {
        over->m_Marks->m_Standing = [&c] { return c.standing; };
        data->m_MaxScore = c.best;
        // The standing and the best score are set first, then the panel is closed and opened anew,
        // so each case is drawn from its own values. The pauses let both movements finish.
        ui->CloseCurrentPanel(nullptr, 0);
        RunSeconds(0.8f);
        ui->OpenGameOverPanel(nullptr, 0);
        RunSeconds(0.8f);
        engine::SceneObject* badge = Part(over, "Badge");
        EXPECT_EQ(badge->ActiveSelf(), !c.badge.empty()) << c.what;
        if (!c.badge.empty()) {
            EXPECT_EQ(TextOf(over, "BadgeText"), c.badge) << c.what;
            const float width = badge->GetComponent<engine::Image>()->size.x;
            // The card must be wider than the estimated text at size 22, so a longer text needs a
            // wider card.
            EXPECT_GT(width, EstimatedLineWidth(c.badge, 22))
                << c.what << ": the card fits the text";
        }
        EXPECT_EQ(TextOf(over, "BestCaption"), c.caption) << c.what;
        EXPECT_EQ(TextOf(over, "MaxScore"), c.second) << c.what;
    }
}

// A new best is a moment of its own: the badge springs up once the panel is in, beats, and
// rests at its size; another badge just shows.
TEST_F(PanelsTest, ANewBestsBadgeSpringsUpAndRests) {
    StartAtHome();
    GameOverPanel* over = ui->m_GameOver;
    engine::SceneObject* badge = Part(over, "Badge");
    for (const bool newBest : {true, false}) {
        over->m_Marks->m_Standing = [newBest] { return RoundStanding{newBest, newBest ? 1 : 4}; };
        data->m_MaxScore = 0;
        ui->CloseCurrentPanel(nullptr, 0);
        RunSeconds(0.8f);
        ui->OpenGameOverPanel(nullptr, 0);
        RunFrames(2);
        EXPECT_EQ(badge->LocalScale().x < 0.5f, newBest) << newBest;
        float largest = 0;
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames(1);
            largest = std::max(largest, badge->LocalScale().x);
        }
        EXPECT_EQ(largest > 1.05f, newBest) << newBest;
        RunSeconds(1.5f);
        EXPECT_EQ(badge->LocalScale(), (engine::Vec3{1, 1, 1})) << newBest;
    }
}

}  // namespace

namespace {

// The whole way: a round played and left for home joins the ranking, its Watch button replays it
// under the replay bar to the state it reached and its end card, and leaving the replay comes
// back to the ranking over home.
TEST_F(PanelsTest, ARoundPlayedAndLeftIsRankedAndWatchReplaysItUnderTheBar) {
    StartAtHome();
    GameManager* flow = GameManager::Instance();
    flow->GameStart(0);
    RunSeconds(1.2f);
    for (const float x : {-210.0f, 0.0f, 210.0f, 0.0f, -105.0f, 105.0f}) {
        TapAt({x, -300});
        RunSeconds(1.0f);
    }
    const int score = GamePlayManager::Instance()->Score();
    flow->GamePause();
    ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_Pause); }));
    Tap(Part(ui->m_Pause, "HomeBtn"));
    ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_Home); }));

    Tap(Part(ui->m_Home, "RankBtn"));
    ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_Ranking); }));
    engine::SceneObject* row = Part(ui->m_Ranking, "RowRoot")->Children().front().get();
    ASSERT_TRUE(row->ActiveSelf());
    EXPECT_EQ(row->FindDescendant("Score")->GetComponent<engine::TextLabel>()->text,
              std::to_string(score));
    Tap(row->FindDescendant("Watch"));

    RecordsManager* records = RecordsManager::Instance();
    ASSERT_TRUE(records->Watching());
    RunSeconds(1);
    auto* bar = app_.GetScene().FindComponents<ReplayBar>(true).front();
    EXPECT_TRUE(bar->m_Bar->ActiveInHierarchy());
    EXPECT_FALSE(ui->UIState()) << "the replay plays with no panel over the board";
    Tap(&bar->m_Speeds[2]->Owner());
    EXPECT_EQ(records->Playback()->Speed(), 4);
    ASSERT_TRUE(RunUntil([records] { return records->Playback()->Finished(); }, 3000));
    EXPECT_EQ(records->LastReplayMatched(), std::optional<bool>(true));
    // The round was left from its pause panel: its replay ends on the end card, with the
    // round's score, not on a pause panel of its own.
    RunSeconds(0.5f);
    EXPECT_FALSE(ui->m_Pause->UIState());
    ASSERT_TRUE(bar->m_End->ActiveInHierarchy());
    EXPECT_EQ(bar->m_EndScore->text, std::to_string(score));
    // Watch again plays it from its start; Close comes back to the ranking over home.
    Tap(bar->m_End->FindDescendant("Again"));
    ASSERT_TRUE(records->Watching());
    EXPECT_FALSE(records->Playback()->Finished());
    RunSeconds(0.5f);
    EXPECT_FALSE(bar->m_End->ActiveInHierarchy());
    ASSERT_TRUE(RunUntil([records] { return records->Playback()->Finished(); }, 3000));
    RunSeconds(0.5f);
    Tap(bar->m_End->FindDescendant("Close"));
    EXPECT_FALSE(records->Watching());
    EXPECT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_Ranking); }));
    EXPECT_TRUE(ui->m_Home->UIState());
    EXPECT_FALSE(bar->m_Bar->ActiveInHierarchy());
}

}  // namespace

namespace {

// "Challenge a friend" copies the best round's code (the desktop has no page to link to) and
// says so; where the platform refuses to copy, the tip gives the code to pass on by hand.
TEST_F(RankingTest, ChallengeCopiesTheBestRoundsCodeOrShowsItWhenCopyingFails) {
    AddRounds(book, 1, {5000, 7000});
    OpenFromHome();
    // Set after opening, because Bind puts the fixture's recorder in this place. From here on the
    // tap runs the copying itself.
    ranking->m_Calls.challenge = CopyChallenge;
    Tap(Part(ranking, "Tab1"));
    // Mode, seed and score of the best round in mode 1: the 7000 round, whose seed is 1000 + 7000.
    const std::string code = records::EncodeChallenge({1, 8000, 7000});
    const auto tip = [this] {
        return ui->m_Tips->FindDescendant("Text")->GetComponent<engine::TextLabel>()->text;
    };
    Tap(Part(ranking, "ChallengeBtn"));
    EXPECT_EQ(device.ClipboardText(), code);
    ASSERT_TRUE(ui->m_Tips->ActiveSelf());
    EXPECT_EQ(tip(), Text("CHALLENGECOPIED"));
    EXPECT_TRUE(errors.empty());

    RunSeconds(2);
    // The same tap with copying refused must show the code itself and leave one error, where the
    // successful copy left none.
    device.SetCopySucceeds(false);
    Tap(Part(ranking, "ChallengeBtn"));
    ASSERT_TRUE(ui->m_Tips->ActiveSelf());
    EXPECT_EQ(tip(), LocalText("CHALLENGENOCOPY", code));
    EXPECT_NE(tip().find(code), std::string::npos);
    EXPECT_EQ(errors.size(), 1u);
}

// A challenge round that ends shows the challenger's score under the player's, and who won.
TEST_F(PanelsTest, AChallengeRoundsGameOverShowsBothScores) {
    StartAtHome();
    // Mode 0, seed 4242 and a score to beat of a million, far above what shots into one column are
    // expected to reach.
    GameManager::Instance()->StartChallenge({0, 4242, 1000000});
    // The seed shows that the challenge's round is the one on the board; shots before that would
    // go to another.
    ASSERT_TRUE(RunUntil([] { return GamePlayManager::Instance()->RoundSeed() == 4242; }));
    RunSeconds(1.2f);
    // Shots into one column until the board reaches the bottom line and the offer runs out.
    for (int shot = 0; shot < 60 && !ui->m_GameOver->UIState(); ++shot) {
        TapAt({-210, -300});
        RunSeconds(0.7f);
    }
    ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_GameOver); }));
    EXPECT_EQ(TextOf(ui->m_GameOver, "BestCaption"), Text("CHALLENGER"));
    EXPECT_EQ(TextOf(ui->m_GameOver, "MaxScore"), "1000000");
    EXPECT_EQ(TextOf(ui->m_GameOver, "Score"),
              std::to_string(GamePlayManager::Instance()->Score()));
    EXPECT_EQ(TextOf(ui->m_GameOver, "BadgeText"), Text("CHALLENGELOST"));
}

// Game over's Share sends the round itself: its score and its challenge (on a desktop, the
// code), so the friend who gets it can play the same bricks.
TEST_F(PanelsTest, GameOverSharesTheRoundsScoreAndChallenge) {
    StartAtHome();
    GameManager::Instance()->StartChallenge({0, 4242, 1000000});
    ASSERT_TRUE(RunUntil([] { return GamePlayManager::Instance()->RoundSeed() == 4242; }));
    RunSeconds(1.2f);
    for (int shot = 0; shot < 60 && !ui->m_GameOver->UIState(); ++shot) {
        TapAt({-210, -300});
        RunSeconds(0.7f);
    }
    ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_GameOver); }));
    const int score = GamePlayManager::Instance()->Score();
    Tap(Part(ui->m_GameOver, "ShareBtn"));
    ASSERT_FALSE(device.Shares().empty());
    const std::string text = device.Shares().back().text;
    EXPECT_TRUE(text.starts_with(LocalText("SHARESCORE", std::to_string(score)))) << text;
    EXPECT_TRUE(text.ends_with(" " + records::EncodeChallenge({0, 4242, score}))) << text;
}

// The Daily tab: the streak, today's score and the month of the daily round's log, for the
// mode chosen, on the UTC day the records say it is.
TEST_F(RankingTest, TheDailyTabShowsTheStreakTodayAndTheMonthOfTheChosenMode) {
    // 2027-02-03, a Wednesday; February 2027 begins on a Monday and has 28 days.
    constexpr int64_t kFeb3 = 20852;
    store.SetString(records::kDailyLogKey,
                    "0:20850:1200;0:20851:34500;0:20852:47304;1:20849:900;1:20822:5");
    StartAtHome();
    RecordsManager::Instance()->m_Calls.now = [] { return kFeb3 * 86400 + 3600; };
    ranking = ui->m_Ranking;
    Tap(Part(ui->m_Home, "RankBtn"));
    ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ranking); }));
    Tap(Part(ranking, "Tab4"));
    ASSERT_TRUE(ranking->DailyChosen());
    EXPECT_TRUE(TabChosen(4));
    EXPECT_FALSE(Part(ranking, "Viewport")->ActiveSelf()) << "the local list stays hidden";
    EXPECT_FALSE(Part(ranking, "ChallengeBtn")->ActiveSelf());
    EXPECT_EQ(TextOf(ranking, "DailyStreakLine"), LocalText("DAILYSTREAKDAYS", "3"));
    EXPECT_EQ(TextOf(ranking, "DailyTodayLine"), LocalText("DAILYSCORE", "47,304"));
    EXPECT_EQ(TextOf(ranking, "DailyMonth"), LocalText("MONTH2", "2027"));

    const DailyCalendarView& daily = *ranking->m_Daily;
    ASSERT_EQ(daily.Days().size(), 28u);
    std::vector<int> played;
    for (const auto& day : daily.Days()) {
        if (day.played)
            played.push_back(day.dayOfMonth);
    }
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(daily.Days()[1].score, "34,500");
    EXPECT_TRUE(daily.Days()[2].today);
    EXPECT_TRUE(daily.Days()[3].toCome);
    // The grid: Monday the 1st in the first place, four whole weeks and nothing after.
    std::vector<engine::SceneObject*> cells;
    for (const auto& cell : Part(ranking, "DailyGrid")->Children())
        cells.push_back(cell.get());
    ASSERT_EQ(cells.size(), 42u);
    EXPECT_EQ(RowText(cells[0], "DayNumber"), "1");
    EXPECT_EQ(RowText(cells[1], "DayScore"), "34,500");
    EXPECT_EQ(RowText(cells[27], "DayNumber"), "28");
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(cells[i]->ActiveSelf(), i < 28) << "cell " << i;

    // The hard mode: a day last month is not this month's, and the streak ended before today.
    Tap(Part(ranking, "DailyMode1"));
    EXPECT_EQ(TextOf(ranking, "DailyStreakLine"), LocalText("DAILYNOSTREAK"));
    EXPECT_EQ(TextOf(ranking, "DailyTodayLine"), LocalText("DAILYNEW"));
    ASSERT_EQ(daily.Days().size(), 28u);
    EXPECT_EQ(RowText(cells[2], "DayScore"), LocalText("DAILYTODAY")) << "today, not played yet";
    for (const auto& day : daily.Days())
        EXPECT_FALSE(day.played) << day.dayOfMonth;

    Tap(Part(ranking, "Tab0"));
    EXPECT_TRUE(Part(ranking, "Viewport")->ActiveSelf());
    EXPECT_FALSE(Part(ranking, "Daily")->ActiveSelf());
}

}  // namespace
