// Every way a round can end, on a fresh round and on one resumed after the app was closed, and
// then the stored record book read back as the next start reads it.
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/store/store_value.h"
#include "game/records/RecordText.h"
#include "game/records/ReplayCheck.h"
#include "game/round/RoundSetupText.h"
#include "tests/game/flow/recorded_round_fixture.h"

namespace {

using Kind = records::ReplayEvent::Kind;

class RoundEndTest : public RecordedRoundTest {
  public:
    // What the table's ways of ending a round call.
    using FlowTest::flow;
    using FlowTest::Kill;
    using FlowTest::Restart;
    using FlowTest::Start;

    // Shoots `count` shots, each once the board waits for one.
    void ShootShots(int count) {
        for (int shot = 0; shot < count; ++shot) {
            ASSERT_TRUE(RunUntil([&] {
                return board->State() == GameState::Handle ||
                       board->State() == GameState::StartWait;
            }));
            Shoot(shot % 5);
        }
        ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::Handle; }));
    }
    void Pause() {
        flow->GamePause();
        ASSERT_TRUE(RunUntilStill(FlowScreen::Paused));
    }
    // A challenge opened over the round: the round is offered first, and given up for it.
    void GiveUpForAChallenge() {
        flow->StartChallenge({.mode = 0, .seed = 77, .score = 10});
        ASSERT_TRUE(RunUntilStill(FlowScreen::Resume));
        flow->PopNewGame();
        ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::StartWait; }));
        ASSERT_EQ(board->RoundSeed(), 77u);
    }
    using FlowTest::RunUntilStill;
    void PlayToGameOver() {
        ASSERT_TRUE(PlayToBottomLine());
        if (board->State() == GameState::ContinueWait)
            Decline();
        ASSERT_TRUE(RunUntilStill(FlowScreen::GameOver));
    }

  protected:
    // The book as the next start reads it: strictly, with nothing dropped.
    records::RecordBook StoredBook() {
        if (!store.HasKey(RecordsManager::C_RECORDBOOK))
            return {};
        std::string why;
        const auto book = records::ReadBookText(store.GetString(RecordsManager::C_RECORDBOOK), why);
        EXPECT_TRUE(book.has_value()) << why;
        return book.value_or(records::RecordBook{});
    }
    bool SomethingKeptAside() const {
        for (const engine::StoreEntry& entry : store.Entries()) {
            if (entry.key.rfind(RecordsManager::C_DAMAGED_PREFIX, 0) == 0)
                return true;
        }
        return false;
    }
};

// Whether the round ends before the app closes (so it is ranked), and how.
struct EndCase {
    const char* name;
    // Two shots, then the app is closed (with its quit notification) and started again.
    bool resumed;
    std::function<void(RoundEndTest&)> end;
    // The rounds of mode 0 the book holds afterwards.
    int ranked;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

void EndByGameOver(RoundEndTest& t) {
    if (CurrentScreen() == FlowScreen::Resume)
        t.flow->PopContinueGame();
    t.PlayToGameOver();
}

const EndCase kEnds[] = {
    {"GameOver", false, EndByGameOver, 1},
    {"ResumedToGameOver", true, EndByGameOver, 1},
    {"PauseHome", false, [](RoundEndTest& t) { t.Pause(), t.flow->PuaseHome(); }, 1},
    {"ResumedPauseHome", true,
     [](RoundEndTest& t) {
         t.flow->PopContinueGame();
         t.ShootShots(1);
         t.Pause();
         t.flow->PuaseHome();
     },
     1},
    {"Restart", false, [](RoundEndTest& t) { t.Pause(), t.flow->GameRestart(); }, 1},
    {"ResumePromptHome", true, [](RoundEndTest& t) { t.flow->PopGameHome(); }, 1},
    {"ResumePromptNewGame", true, [](RoundEndTest& t) { t.flow->PopNewGame(); }, 1},
    {"ChallengeOverIt", false, [](RoundEndTest& t) { t.GiveUpForAChallenge(); }, 1},
    {"ChallengeOverTheResumedRound", true, [](RoundEndTest& t) { t.GiveUpForAChallenge(); }, 1},
    {"ChallengeOfferedAndDeclined", false,
     [](RoundEndTest& t) {
         t.flow->StartChallenge({.mode = 0, .seed = 77, .score = 10});
         ASSERT_TRUE(t.RunUntilStill(FlowScreen::Resume));
         t.flow->PopContinueGame();
         t.PlayToGameOver();
     },
     1},
    // The round goes on over the restart: ranked later, not now.
    {"AppQuitMidRound", false, [](RoundEndTest& t) { t.Restart(); }, 0},
    {"KilledMidRound", false, [](RoundEndTest& t) { t.Kill(), t.Start(); }, 0},
    {"ResumedThenQuitAgain", true,
     [](RoundEndTest& t) {
         t.flow->PopContinueGame();
         t.ShootShots(1);
         t.Restart();
     },
     0},
};

class RoundEndTableTest : public RoundEndTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RoundEndTableTest, TheBookReadsBackWithTheRoundRankedOnce) {
    const EndCase& c = GetParam();
    StartRound(/*adsOn=*/false);
    ShootShots(2);
    if (c.resumed) {
        Restart();
        ASSERT_TRUE(RunUntilStill(FlowScreen::Resume));
    }
    c.end(*this);
    if (HasFatalFailure())
        return;
    RunSeconds(1);

    const records::RecordBook book = StoredBook();
    EXPECT_EQ(book.Stats(0).rounds, c.ranked);
    for (const records::RoundRecord& round : book.Last()) {
        EXPECT_GE(round.shots, 2);
        int previous = 0;
        for (const records::ReplayEvent& event : round.replay.events) {
            EXPECT_GE(event.frame, previous);
            previous = event.frame;
        }
        EXPECT_LE(previous, round.replay.frames);
        ASSERT_FALSE(round.replay.events.empty());
        EXPECT_EQ(round.replay.events.back().kind, Kind::End);
        // A round played from its start passes the round check on its inputs alone, also on
        // the recorded events only, as the world board receives it.
        if (round.replay.playable) {
            const records::Verdict verdict = records::Verify(round);
            EXPECT_TRUE(verdict.verified) << round.id << ": " << verdict.reason;
            const auto setup = ReadSetupText(round.replay.setup);
            ASSERT_TRUE(setup.has_value());
            const records::RoundCheck asSent = records::CheckRound(
                std::make_shared<const RoundSetup>(*setup), round.replay.seed, round.replay.events,
                {round.score, round.replay.frames, round.replay.finalState});
            EXPECT_EQ(asSent.refusal, records::Refusal::None) << round.id;
        }
    }
    // The next start reads the same book and sets nothing aside; a round still running is
    // ranked when it ends.
    Restart();
    RunSeconds(3);
    EXPECT_TRUE(RecordsManager::Instance()->Book() == book);
    EXPECT_FALSE(SomethingKeptAside());
    if (c.ranked == 0) {
        ASSERT_TRUE(RunUntilStill(FlowScreen::Resume));
        flow->PopGameHome();
        RunSeconds(1);
        EXPECT_EQ(StoredBook().Stats(0).rounds, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, RoundEndTableTest, ::testing::ValuesIn(kEnds),
                         [](const ::testing::TestParamInfo<EndCase>& param) {
                             return param.param.name;
                         });

// A round watched from pause leaves the paused round to go on; when it ends, it is ranked
// beside the watched one and the book reads back.
TEST_F(RoundEndTest, APausedRoundEndedAfterAReplayIsRanked) {
    StartRound(/*adsOn=*/false);
    PlayToGameOver();
    const int watched = LastRound().id;
    flow->GameRestart();
    ShootShots(3);
    Pause();
    ASSERT_TRUE(WatchToTheEnd(watched));
    RecordsManager::Instance()->Playback()->Leave();
    // Back on the ranking over the pause panel: closed first, then the round goes on.
    ASSERT_TRUE(RunUntilStill(FlowScreen::Paused));
    ui->CloseRankingPanel(nullptr, 0);
    ASSERT_TRUE(RunUntil([&] { return !ui->IsRankingOpen() && NothingMoves(); }));
    flow->PauseContinue();
    PlayToGameOver();
    EXPECT_EQ(StoredBook().Stats(0).rounds, 2);
    const records::RoundRecord round = StoredBook().Last().front();
    EXPECT_TRUE(round.replay.playable);
    const records::Verdict verdict = records::Verify(round);
    EXPECT_TRUE(verdict.verified) << verdict.reason;
    Restart();
    RunSeconds(3);
    EXPECT_FALSE(SomethingKeptAside());
    EXPECT_EQ(RecordsManager::Instance()->Book().Stats(0).rounds, 2);
}

// A book with one unreadable round: that round alone is dropped, its text kept aside once, and
// the stored book replaced by the rest, so later starts copy nothing and rounds stay ranked.
TEST_F(RoundEndTest, ADamagedBookIsSalvagedAtTheFirstStartAndNeverLocks) {
    records::RecordBook book;
    for (int score : {300, 200, 100}) {
        records::RoundRecord round;
        round.score = score;
        round.shots = 5;
        book.Add(round);
    }
    std::string text = records::BookText(book);
    text.replace(text.find("\"s\":200"), 7, "\"s\":-20");
    store.SetString(RecordsManager::C_RECORDBOOK, text);
    const std::string aside =
        std::string(RecordsManager::C_DAMAGED_PREFIX) + RecordsManager::C_RECORDBOOK + "_";
    for (int start = 0; start < 6; ++start) {
        SCOPED_TRACE(start);
        StartRound(/*adsOn=*/false);
        ShootShots(1);
        Pause();
        flow->PuaseHome();
        RunSeconds(1);
        EXPECT_EQ(StoredBook().Stats(0).rounds, 3 + start + 1);
        EXPECT_EQ(StoredBook().Top(0).front().score, 300);
        EXPECT_EQ(store.GetString(aside + "1"), text);
        EXPECT_FALSE(store.HasKey(aside + "2"));
        Kill();
    }
    const auto errors = log.At(engine::log::Level::Error);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) {
                                return e.find("cannot be read") != std::string::npos;
                            }),
              1);
}

// What the player has before a replay, as the store and the progress manager hold it.
struct Holdings {
    int money;
    bool audio;
    bool ads;
    bool rated;
    bool nightOwned;
    bool operator==(const Holdings&) const = default;
};

// However a replay ends, the player has afterwards what they had before it: the coins of a
// video, a skin bought, the switches, the rating, none of them saved by a round yet.
TEST_F(RoundEndTest, AReplayChangesNothingThePlayerHas) {
    enum class Ending { Left, Finished, AppQuit };
    for (const Ending ending : {Ending::Left, Ending::Finished, Ending::AppQuit}) {
        SCOPED_TRACE(static_cast<int>(ending));
        store.DeleteAll();
        StartRound(/*adsOn=*/false);
        PlayToGameOver();
        const int watched = LastRound().id;
        flow->GameHome();
        ASSERT_TRUE(RunUntilStill(FlowScreen::Home));
        data->AddMoney(500);
        flow->UnlockSkin(SkinType::NIGHT, 200);
        flow->GameNoAudio();
        flow->AdBlock(true);
        flow->GradeGame(2);
        const auto held = [&] {
            return Holdings{data->Money(), data->Audio(), data->AD(), data->Grade(),
                            data->SkinState(SkinType::NIGHT)};
        };
        const Holdings before = held();
        ASSERT_TRUE(before.nightOwned);
        RecordsManager& records = *RecordsManager::Instance();
        switch (ending) {
            case Ending::Left:
                ASSERT_TRUE(records.Watch(watched));
                RunSeconds(1);
                records.Playback()->Leave();
                break;
            case Ending::Finished:
                ASSERT_TRUE(WatchToTheEnd(watched));
                RecordsManager::Instance()->Playback()->Leave();
                break;
            case Ending::AppQuit:
                ASSERT_TRUE(records.Watch(watched));
                RunSeconds(1);
                Restart();
                break;
        }
        ASSERT_TRUE(RunUntilStill(FlowScreen::Home));
        EXPECT_EQ(held(), before);
        Restart();
        ASSERT_TRUE(RunUntilStill(FlowScreen::Home));
        EXPECT_EQ(held(), before);
        Kill();
    }
}

}  // namespace
