// The service on loopback, as a client sees it: the game's own rounds submitted and ranked, each
// kind of bad submission refused with its reason while the service keeps serving, and the
// boards answering right after. Run on SQLite here and on PostgreSQL + Redis where those servers
// are started for the test (see board_backends.h).
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/records/RecordText.h"
#include "server/Crypto.h"
#include "server/SessionVerifier.h"
#include "server/Tickets.h"
#include "tests/server/board_backends.h"
#include "tests/server/board_client.h"
#include "tests/server/board_process.h"
#include "tests/server/golden_rounds.h"

namespace board_testing {
namespace {

using nlohmann::json;

// Each test gets a backend, a service process, a client and a registered player of its own, so
// ranks and row counts start from an empty board.
class Loopback : public ::testing::TestWithParam<BackendKind> {
  protected:
    void SetUp() override {
        backend_ = MakeBackend(GetParam());
        // A skip here also keeps the test body from running, so the tests may use backend_ and
        // board_ without checking them.
        if (!backend_)
            GTEST_SKIP() << "no " << BackendName(GetParam()) << " servers here";
        board_ = std::make_unique<BoardProcess>(backend_->ServiceArgs());
        ASSERT_NE(board_->Port(), 0) << "the service did not start";
        client_ = std::make_unique<BoardClient>(board_->Port());
        const Answer player = Post("/v1/players", R"({"name":"Tester"})");
        ASSERT_EQ(player.status, 201) << player.body;
        player_ = player.body["player"];
        secret_ = player.body["secret"];
    }

    Answer Post(const std::string& path, const std::string& body) {
        return client_->Post(path, body);
    }
    Answer Get(const std::string& path) { return client_->Get(path); }

    // A ticket for the all-time board of mode 0 on `seed`, issued `age` seconds ago, signed with
    // the service's key as the service would sign it.
    std::string TicketFor(uint64_t seed, int64_t age) {
        return SignedTicket(backend_->TicketKey(), seed, age);
    }

    // Built from player_ and secret_ as they are at the call, so a test that registers another
    // player must set both before calling this.
    json RoundBody(const records::RoundRecord& r, const std::string& ticket) {
        return {{"ticket", ticket},
                {"player", player_},
                {"secret", secret_},
                {"seed", board::Hex16(r.replay.seed)},
                {"events", records::EventsText(r.replay.events)},
                {"steps", r.replay.frames},
                {"score", r.score},
                {"digest", r.replay.finalState}};
    }

    void ExpectServing() {
        EXPECT_EQ(Get("/v1/health").status, 200) << "the service stopped serving";
    }

    // Members are destroyed in reverse order: the client goes first, then the service, and the
    // backend whose data the service uses goes last.
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<BoardProcess> board_;
    std::unique_ptr<BoardClient> client_;
    std::string player_, secret_;
};

TEST_P(Loopback, TheGamesRoundIsRankedAndFetchedBackToReplayToTheSameEnd) {
    const auto& golden = GoldenRounds().at(0);
    const Answer ranked =
        Post("/v1/rounds", RoundBody(golden, TicketFor(golden.replay.seed, 3600)).dump());
    ASSERT_EQ(ranked.status, 200) << ranked.body;
    EXPECT_EQ(ranked.body["status"], "ranked");
    EXPECT_EQ(ranked.body["rank"], 1);

    const Answer top = Get("/v1/boards/0/all/top?n=10");
    ASSERT_EQ(top.status, 200);
    ASSERT_EQ(top.body["rows"].size(), 1u);
    EXPECT_EQ(top.body["rows"][0]["player"], player_);
    EXPECT_EQ(top.body["rows"][0]["name"], "Tester");
    EXPECT_EQ(top.body["rows"][0]["score"], golden.score);
    const Answer around = Get("/v1/boards/0/all/around/" + player_);
    EXPECT_EQ(around.body["rank"], 1);

    const Answer fetched = Get("/v1/rounds/" + std::to_string(ranked.body["round"].get<int64_t>()));
    ASSERT_EQ(fetched.status, 200);
    const auto events = records::ReadEventsText(fetched.body["events"].get<std::string>());
    ASSERT_TRUE(events.has_value());
    std::string error;
    const auto verifier = board::SessionVerifier::Create(TUMBLORAX_BUILD_ASSETS, error);
    ASSERT_NE(verifier, nullptr) << error;
    // The fetched round replays to the golden round's end: its score, length and final state.
    const auto again =
        verifier->Replay(fetched.body["mode"], golden.replay.seed, *events,
                         {golden.score, golden.replay.frames, golden.replay.finalState});
    EXPECT_EQ(again.refusal, "");
    EXPECT_EQ(again.score, golden.score);
}

// Runs `tumblorax world ARGS`; its output and exit code.
std::pair<std::string, int> World(const std::string& args) {
    // Errors are merged into the output, so a failed run shows its message in the assertion. The
    // pipe is read to its end before pclose, which then waits for the exit status; a game ended by
    // a signal gives -1.
    FILE* out = popen((std::string(TUMBLORAX_GAME_EXE) + " world " + args + " 2>&1").c_str(), "r");
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        text.append(buffer, n);
    const int status = pclose(out);
    return {text, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST_P(Loopback, TheGamesWorldTopPrintsTheBoardsRowsAsJsonLines) {
    const auto& rounds = GoldenRounds();
    // Each round goes in under a new player, the first named and the second not. The player from
    // SetUp sends nothing, so the board ends with two rows.
    for (size_t i = 0; i < 2; ++i) {
        const Answer p = Post("/v1/players", i == 0 ? R"({"name":"Bo"})" : "{}");
        player_ = p.body["player"];
        secret_ = p.body["secret"];
        ASSERT_EQ(
            Post("/v1/rounds", RoundBody(rounds[i], TicketFor(rounds[i].replay.seed, 3600)).dump())
                .status,
            200);
    }
    const std::string board = "--board http://127.0.0.1:" + std::to_string(board_->Port()) + "/";
    const auto [text, code] = World("top " + board + " --mode 0 --period all --n 5");
    ASSERT_EQ(code, 0) << text;
    std::vector<json> lines;
    // Splits at each newline; every line must parse as JSON by itself, so a stray message in the
    // output would fail the test.
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(json::parse(text.substr(at, end - at)));
    ASSERT_EQ(lines.size(), 2u) << text;
    EXPECT_EQ(lines[0]["rank"], 1);
    EXPECT_EQ(lines[1]["rank"], 2);
    EXPECT_GE(lines[0]["score"], lines[1]["score"]);
    for (const auto& line : lines) {
        for (const char* key : {"player", "name", "score", "round"})
            EXPECT_TRUE(line.contains(key)) << line;
    }
    // Exit codes: 0 for a board that answers, 1 for one that cannot be reached, 2 for a mode or
    // period that is rejected, here mode 2 and monthly.
    EXPECT_EQ(World("top " + board + " --mode 0 --period daily").second, 0);
    EXPECT_EQ(World("top --board http://127.0.0.1:1 --mode 0 --period all").second, 1);
    EXPECT_EQ(World("top " + board + " --mode 2 --period all").second, 2);
    EXPECT_EQ(World("top " + board + " --mode 0 --period monthly").second, 2);
}

TEST_P(Loopback, EachKindOfBadRoundIsRefusedWithItsReasonAndTheServiceGoesOn) {
    const auto& golden = GoldenRounds().at(0);
    json moved = RoundBody(golden, TicketFor(golden.replay.seed, 3600));
    {
        // The edit is made on a copy, as the golden list is shared by the tests. The changed value
        // stays within 0 to 4: a 4 becomes (4 + 1) % 5 = 0, so the shot still names a column and
        // the round merely plays out differently.
        auto events = golden.replay.events;
        // The tenth shot into the next column: a round the game never played.
        events.at(10).value = (events.at(10).value + 1) % 5;
        moved["events"] = records::EventsText(events);
    }
    json rescored = RoundBody(golden, TicketFor(golden.replay.seed, 3600));
    rescored["score"] = golden.score + 2;
    // Flipping the lowest bit gives a ticket for a neighbouring seed, 6 becoming 7, while the body
    // keeps the golden one.
    json foreign = RoundBody(golden, TicketFor(golden.replay.seed ^ 1, 3600));
    json hasty = RoundBody(golden, TicketFor(golden.replay.seed, 1));
    json truncated = RoundBody(golden, TicketFor(golden.replay.seed, 3600));
    truncated.erase("digest");
    json forged = RoundBody(golden, TicketFor(golden.replay.seed, 3600));
    {
        // Its issue time changed to pass the real-time check: the HMAC no longer fits.
        const std::string ticket = TicketFor(golden.replay.seed, 1);
        const board::Ticket read = *board::ReadTicket(ticket, backend_->TicketKey());
        std::string text = ticket;
        const std::string issued = std::to_string(read.issued);
        // For an issue time of 1000000 the text now says 996400, while the signature beside it is
        // still the one made for 1000000.
        text.replace(text.find(issued), issued.size(), std::to_string(read.issued - 3600));
        forged["ticket"] = text;
    }

    struct Case {
        const char* what;
        std::string body;
        int status;
        // Several reasons are allowed where a change can show in more than one way: a moved shot
        // may end the round with another score, length or final state, and the board names one of
        // them.
        std::set<std::string> reasons;
    };
    // The oversized body is 17410 bytes against a limit of 16384. Leading spaces are valid JSON,
    // so the 413 comes from its size and not from its syntax.
    const Case cases[] = {
        {"one input moved",
         moved.dump(),
         422,
         {"digest_mismatch", "score_mismatch", "steps_mismatch", "inputs_invalid"}},
        {"a changed score", rescored.dump(), 422, {"score_mismatch"}},
        {"a foreign seed", foreign.dump(), 422, {"seed_mismatch"}},
        {"too short a real time", hasty.dump(), 422, {"too_fast"}},
        {"a forged ticket", forged.dump(), 422, {"ticket_invalid"}},
        {"a field missing", truncated.dump(), 400, {"malformed"}},
        {"no JSON", "{\"ticket\": ", 400, {"malformed"}},
        {"over 16 KiB", std::string(17 * 1024, ' ') + "{}", 413, {"too_large"}},
    };
    for (const Case& c : cases) {
        const Answer a = Post("/v1/rounds", c.body);
        EXPECT_EQ(a.status, c.status) << c.what << ": " << a.body;
        EXPECT_TRUE(a.body.is_object() && c.reasons.contains(a.body.value("reason", "")))
            << c.what << ": " << a.body;
        // Checked after each case, so a crash is pinned to the body that caused it.
        ExpectServing();
    }
    EXPECT_TRUE(Get("/v1/boards/0/all/top").body["rows"].empty()) << "a refused round was ranked";
}

TEST_P(Loopback, ATicketTakesOneRoundAndTheSameRoundSentAgainGetsItsFirstAnswer) {
    const auto& rounds = GoldenRounds();
    // All three submissions below use this one ticket: the round, the same body again, and another
    // round.
    const std::string ticket = TicketFor(rounds.at(0).replay.seed, 3600);
    const std::string body = RoundBody(rounds.at(0), ticket).dump();
    const Answer first = Post("/v1/rounds", body);
    ASSERT_EQ(first.status, 200) << first.body;
    const Answer again = Post("/v1/rounds", body);
    EXPECT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(again.body["round"], first.body["round"]);

    json other = RoundBody(rounds.at(1), ticket);
    // The other round takes the ticket's seed, otherwise a seed mismatch could refuse it before
    // the used ticket is noticed.
    other["seed"] = board::Hex16(rounds.at(0).replay.seed);
    const Answer reused = Post("/v1/rounds", other.dump());
    EXPECT_EQ(reused.status, 422);
    EXPECT_EQ(reused.body["reason"], "ticket_used");
    EXPECT_EQ(Get("/v1/boards/0/all/top").body["rows"].size(), 1u);
}

TEST_P(Loopback, TopAndAroundRankPlayersByTheirBestRound) {
    const auto& rounds = GoldenRounds();
    ASSERT_GE(rounds.size(), 3u);
    // Two more players, one round each.
    std::vector<std::string> players{player_};
    // Starts at 1 because the player from SetUp is already in the list; that player sends no
    // round, so the board shows two rows, not three.
    for (int i = 1; i < 3; ++i) {
        const Answer p = Post("/v1/players", "{}");
        ASSERT_EQ(p.status, 201);
        players.push_back(p.body["player"]);
        player_ = p.body["player"];
        secret_ = p.body["secret"];
        ASSERT_EQ(
            Post("/v1/rounds", RoundBody(rounds[i], TicketFor(rounds[i].replay.seed, 3600)).dump())
                .status,
            200);
    }
    const Answer top = Get("/v1/boards/0/all/top");
    ASSERT_EQ(top.body["rows"].size(), 2u);
    EXPECT_GE(top.body["rows"][0]["score"], top.body["rows"][1]["score"]);
    EXPECT_EQ(top.body["rows"][0]["rank"], 1);
    EXPECT_EQ(top.body["rows"][1]["rank"], 2);
    // player_ is now the last one registered. One neighbour on each side is asked for, and on a
    // board of two that gives both rows whichever rank the player has.
    const Answer around = Get("/v1/boards/0/all/around/" + player_ + "?n=1");
    ASSERT_EQ(around.status, 200);
    EXPECT_EQ(around.body["rows"].size(), 2u);
    const Answer nobody = Get("/v1/boards/0/all/around/p000");
    EXPECT_TRUE(nobody.body["rank"].is_null());
    // A mode out of range, a day that does not exist, a row count over the limit and a round never
    // stored.
    for (const char* bad : {"/v1/boards/7/all/top", "/v1/boards/0/daily:2027-02-30/top",
                            "/v1/boards/0/all/top?n=1000", "/v1/rounds/999999"})
        EXPECT_GE(Get(bad).status, 400) << bad;
}

TEST_P(Loopback, TheAdminHidesANameAndARound) {
    const auto& golden = GoldenRounds().at(0);
    const Answer ranked =
        Post("/v1/rounds", RoundBody(golden, TicketFor(golden.replay.seed, 3600)).dump());
    ASSERT_EQ(ranked.status, 200) << ranked.body;
    const std::string round = std::to_string(ranked.body["round"].get<int64_t>());
    std::string admin = BoardExecutable() + " admin";
    // The admin command is given the service's own arguments, so it works on the same store while
    // the service runs. Each is quoted to reach the program as one word.
    for (const std::string& a : backend_->ServiceArgs())
        admin += " '" + a + "'";
    const auto run = [&](const std::string& command) {
        const int status = std::system((admin + " " + command + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // The name is hidden first, while the row is still there to show it empty; hiding the round
    // then takes the player's only row off the board.
    ASSERT_EQ(run("hide-name " + player_), 0);
    EXPECT_EQ(Get("/v1/boards/0/all/top").body["rows"][0]["name"], "");
    ASSERT_EQ(run("hide-round " + round), 0);
    EXPECT_EQ(Get("/v1/rounds/" + round).status, 404);
    EXPECT_TRUE(Get("/v1/boards/0/all/top").body["rows"].empty());
    // Exit code 1 tells that there was nothing to hide: the round is already hidden, and no player
    // p000 exists.
    EXPECT_EQ(run("hide-round " + round), 1) << "a round hidden twice";
    EXPECT_EQ(run("hide-name p000"), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, Loopback,
                         ::testing::Values(BackendKind::Sqlite, BackendKind::PostgresRedis),
                         [](const auto& param) { return BackendName(param.param); });

}  // namespace
}  // namespace board_testing
