// Rounds in which the player took the continue, played in the game's frame loop and sent to a
// real board on loopback as the game's client builds them: the board places the continue by the
// round's inputs and ranks the round; inputs that put the continue elsewhere, and inputs that are
// malformed or too long, are refused with their reason.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "game/records/RecordText.h"
#include "game/records/WorldQueue.h"
#include "server/Crypto.h"
#include "server/SessionVerifier.h"
#include "server/SqliteBoardStore.h"
#include "server/Tickets.h"
#include "tests/game/flow/recorded_round_fixture.h"
#include "tests/server/board_backends.h"
#include "tests/server/board_client.h"
#include "tests/server/board_process.h"

namespace board_testing {
namespace {

using nlohmann::json;

// How the continue was had: with ads off it is granted at once; with ads on the video is
// watched to its end.
struct ContinueCase {
    const char* name;
    bool adsOn;
};

class ContinueRoundTest : public RecordedRoundTest,
                          public ::testing::WithParamInterface<ContinueCase> {
  protected:
    void SetUp() override {
        backend_ = MakeBackend(BackendKind::Sqlite);
        ASSERT_NE(backend_, nullptr);
        board_ = std::make_unique<BoardProcess>(backend_->ServiceArgs());
        ASSERT_NE(board_->Port(), 0) << "the service did not start";
        client_ = std::make_unique<BoardClient>(board_->Port());
        const Answer player = Post("/v1/players", "{}");
        ASSERT_EQ(player.status, 201) << player.body;
        player_ = player.body["player"];
        secret_ = player.body["secret"];
    }

    Answer Post(const std::string& path, const std::string& body) {
        return client_->Post(path, body);
    }

    // A fresh ticket for the all-time board of the normal mode on `seed`, an hour old.
    std::string TicketFor(uint64_t seed) { return SignedTicket(backend_->TicketKey(), seed, 3600); }

    // `round` sent on a ticket of its own, with the body the game's client builds.
    Answer Send(records::WorldSubmission round) {
        round.ticket = TicketFor(round.seed);
        return Post("/v1/rounds", records::SubmissionBody(round, player_, secret_));
    }

    // Plays a round to its bottom line, takes the continue, and plays on to game over.
    records::RoundRecord PlayWithTheContinue(bool adsOn) {
        StartRound(adsOn);
        EXPECT_TRUE(PlayToBottomLine());
        EXPECT_TRUE(RunUntilStill(FlowScreen::Continue));
        flow->WatchAD();
        if (adsOn) {
            EXPECT_TRUE(network.IsOnScreen(engine::AdFormat::RewardedVideo));
            network.PayReward();
            network.Close(engine::AdFormat::RewardedVideo);
        }
        EXPECT_TRUE(RunUntil([&] { return board->State() == GameState::Handle; }));
        EXPECT_TRUE(PlayToBottomLine());
        EXPECT_TRUE(RunUntilStill(FlowScreen::GameOver));
        return LastRound();
    }

    std::unique_ptr<Backend> backend_;
    std::unique_ptr<BoardProcess> board_;
    std::unique_ptr<BoardClient> client_;
    std::string player_, secret_;
};

bool TookTheContinue(const records::RoundRecord& record) {
    return std::any_of(record.replay.inputs.begin(), record.replay.inputs.end(),
                       [](const records::RoundInputAt& input) {
                           return input.action == RoundAction::ContinueAccepted;
                       });
}

TEST_P(ContinueRoundTest, IsRankedByItsInputsAndRefusedWithTheContinueElsewhere) {
    const records::RoundRecord record = PlayWithTheContinue(GetParam().adsOn);
    ASSERT_GT(record.id, 0);
    ASSERT_TRUE(TookTheContinue(record));
    const auto round = records::SubmissionOf(record, "all", "");
    ASSERT_TRUE(round.has_value());
    ASSERT_TRUE(round->inputs.has_value());

    const Answer ranked = Send(*round);
    ASSERT_EQ(ranked.status, 200) << ranked.body;
    EXPECT_EQ(ranked.body["status"], "ranked");
    EXPECT_EQ(ranked.body["score"], record.score);
    EXPECT_EQ(ranked.body["rank"], 1);

    // The board hands the round out with its inputs, and they replay to the round's end.
    const Answer fetched =
        client_->Get("/v1/rounds/" + std::to_string(ranked.body["round"].get<int64_t>()));
    ASSERT_NE(fetched.status, 0) << "the board answered";
    const json& replay = fetched.body;
    ASSERT_EQ(replay["inputs"], *round->inputs) << replay;
    const auto events = records::ReadEventsText(replay["events"].get<std::string>());
    const auto actions = records::ReadInputsText(replay["inputs"].get<std::string>());
    ASSERT_TRUE(events && actions);
    std::string error;
    const auto verifier = board::SessionVerifier::Create(TUMBLORAX_BUILD_ASSETS, error);
    ASSERT_NE(verifier, nullptr) << error;
    EXPECT_EQ(
        verifier
            ->Replay(0, record.replay.seed, *events,
                     {record.score, record.replay.frames, record.replay.finalState}, &*actions)
            .refusal,
        "");

    // An older client sends no inputs: the events alone cannot place the continue.
    records::WorldSubmission older = *round;
    older.inputs.reset();
    const Answer unplaced = Send(older);
    EXPECT_EQ(unplaced.status, 422);
    EXPECT_EQ(unplaced.body["reason"], "unverifiable");

    // The continue taken elsewhere: before the round offered it, or after the shot that
    // followed it. The replay decides, and it does not play as claimed.
    const auto continued = std::find_if(record.replay.inputs.begin(), record.replay.inputs.end(),
                                        [](const records::RoundInputAt& input) {
                                            return input.action == RoundAction::ContinueAccepted;
                                        });
    const auto nextShot = std::find_if(record.replay.events.begin(), record.replay.events.end(),
                                       [&](const records::ReplayEvent& e) {
                                           return e.kind == records::ReplayEvent::Kind::Shot &&
                                                  e.frame >= continued->step;
                                       });
    ASSERT_NE(nextShot, record.replay.events.end());
    for (const int step : {1, continued->step / 2, nextShot->frame + 1}) {
        std::vector<records::RoundInputAt> inputs = record.replay.inputs;
        inputs[continued - record.replay.inputs.begin()].step = step;
        std::stable_sort(inputs.begin(), inputs.end(),
                         [](const auto& a, const auto& b) { return a.step < b.step; });
        records::WorldSubmission moved = *round;
        moved.inputs = records::InputsText(inputs);
        const Answer refused = Send(moved);
        EXPECT_EQ(refused.status, 422)
            << "the continue at step " << step << ", not " << continued->step;
        EXPECT_EQ(refused.body["status"], "refused") << refused.body;
    }
}

INSTANTIATE_TEST_SUITE_P(Board, ContinueRoundTest,
                         ::testing::Values(ContinueCase{"GrantedWithoutAds", false},
                                           ContinueCase{"VideoWatched", true}),
                         [](const ::testing::TestParamInfo<ContinueCase>& param) {
                             return param.param.name;
                         });

// Inputs the board cannot read are refused with their reason before any replay, and the board
// keeps serving.
TEST_F(ContinueRoundTest, MalformedOrOversizedInputsAreRefusedWithTheirReason) {
    const records::RoundRecord record = PlayWithTheContinue(false);
    const auto round = records::SubmissionOf(record, "all", "");
    ASSERT_TRUE(round.has_value());
    struct Case {
        std::string inputs;
        const char* reason;
    };
    const Case cases[] = {
        {"12x", "inputs_invalid"},
        {"12p.r", "inputs_invalid"},
        {"-3c", "inputs_invalid"},
        {std::string(records::kMaxInputsText, '1') + "p", "inputs_too_long"},
    };
    for (const Case& c : cases) {
        records::WorldSubmission bad = *round;
        bad.inputs = c.inputs;
        const Answer refused = Send(bad);
        EXPECT_EQ(refused.status, 422) << c.inputs.substr(0, 20);
        EXPECT_EQ(refused.body["reason"], c.reason) << c.inputs.substr(0, 20);
    }
    // Inputs that are not text make the body malformed.
    json body = json::parse(records::SubmissionBody(*round, player_, secret_));
    body["ticket"] = TicketFor(round->seed);
    body["inputs"] = 12;
    const Answer malformed = Post("/v1/rounds", body.dump());
    EXPECT_EQ(malformed.status, 400);
    EXPECT_EQ(malformed.body["reason"], "malformed");
    EXPECT_EQ(Send(*round).status, 200) << "the board stopped ranking";
}

// A board's database made before rounds kept their inputs opens with its rounds as they were,
// and keeps the inputs of the rounds ranked after.
TEST(BoardDatabase, OneMadeBeforeTheInputsKeepsItsRoundsAndTakesTheirs) {
    testing_support::TempPath dir("board");
    std::filesystem::create_directories(dir.Path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.Path() / "board.db").string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE rounds (id INTEGER PRIMARY KEY AUTOINCREMENT, player TEXT "
                           "NOT NULL, mode INTEGER NOT NULL, board TEXT NOT NULL, seed INTEGER NOT "
                           "NULL, score INTEGER NOT NULL, steps INTEGER NOT NULL, digest TEXT NOT "
                           "NULL, events TEXT NOT NULL, submitted INTEGER NOT NULL, hidden INTEGER "
                           "NOT NULL DEFAULT 0);"
                           "INSERT INTO rounds (player, mode, board, seed, score, steps, digest, "
                           "events, submitted) VALUES ('p1', 0, '0/all', 7, 120, 300, 'ab', "
                           "'1s2.9e', 5);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    board::SqliteBoardStore store(dir.Path());
    const auto older = store.FindRound(1);
    ASSERT_TRUE(older.has_value());
    EXPECT_EQ(older->events, "1s2.9e");
    EXPECT_EQ(older->inputs, std::nullopt);
    board::RoundRow round{0, "p2", 0, "0/all", 8, 300, 400, "cd", "1s3.9e", 6, "40p.12r"};
    board::TicketUse use{"t", "h", true, "", 0};
    const board::TicketUse stored = store.Submit(use, &round, false);
    const auto newer = store.FindRound(stored.round);
    ASSERT_TRUE(newer.has_value());
    EXPECT_EQ(newer->inputs, "40p.12r");
}

}  // namespace
}  // namespace board_testing
