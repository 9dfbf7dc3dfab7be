// The board under load while its pieces fail: the service killed with SIGKILL, PostgreSQL
// stopped as a crash would stop it, Redis killed (losing every rank it held). No round answered
// "ranked" may be lost, and the ranks come back from PostgreSQL.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/records/RecordText.h"
#include "server/Crypto.h"
#include "server/PostgresRedisStore.h"
#include "server/Tickets.h"
#include "tests/server/board_backends.h"
#include "tests/server/board_process.h"
#include "tests/server/golden_rounds.h"

namespace board_testing {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Clients sending the game's rounds, each on a ticket of its own, as fast as the board takes
// them; every round answered "ranked" is kept with its player and score.
class Load {
  public:
    struct Acked {
        std::string player;
        int64_t round = 0;
        int score = 0;
    };

    // The threads start in the body, when every member is already built, since Client uses the
    // port, key and flags at once.
    Load(int port, std::string key, int clients) : port_(port), key_(std::move(key)) {
        for (int i = 0; i < clients; ++i)
            threads_.emplace_back([this, i] { Client(i); });
    }
    // A test that leaves early on a failed assertion still joins its clients here; destroying a
    // joinable std::thread would terminate the process.
    ~Load() { Stop(); }
    void SetPort(int port) { port_ = port; }
    // Lets each client finish the request it is in, then joins it. A second call finds no joinable
    // thread and does nothing, so a test may stop the load itself before the destructor runs. Once
    // it returns, the acknowledged list no longer changes.
    void Stop() {
        stop_ = true;
        for (auto& t : threads_) {
            if (t.joinable())
                t.join();
        }
    }
    std::vector<Acked> Acknowledged() {
        std::lock_guard lock(mutex_);
        return acked_;
    }
    // Waits (up to a minute: a loaded machine starts the servers slowly) until `count` rounds
    // were ranked.
    bool WaitForRanked(size_t count) {
        for (int i = 0; i < 600 && Acknowledged().size() < count; ++i)
            std::this_thread::sleep_for(100ms);
        return Acknowledged().size() >= count;
    }
    int Answers() const { return answers_; }

  private:
    // One client's loop: register once, then send a golden round per pass until stopped. A failed
    // pass moves on to the next round instead of repeating the old one, since n grows on continue
    // too.
    void Client(int index) {
        std::string player, secret;
        const auto& rounds = GoldenRounds();
        for (int n = 0; !stop_; ++n) {
            // A new client each pass, so no connection to a killed service is reused.
            httplib::Client http("127.0.0.1", port_);
            http.set_connection_timeout(1);
            http.set_read_timeout(15);
            if (player.empty()) {
                const auto res = http.Post("/v1/players", "{}", "application/json");
                if (!res || res->status != 201) {
                    std::this_thread::sleep_for(50ms);
                    continue;
                }
                const json body = json::parse(res->body);
                player = body["player"];
                secret = body["secret"];
            }
            // Clients start at different rounds and cycle: with four rounds, client 2 on pass 3
            // sends rounds[(2 + 3) % 4], which is rounds[1].
            const auto& r = rounds[static_cast<size_t>(index + n) % rounds.size()];
            // The random value keeps the tickets distinct, and the issue time an hour back leaves
            // the round enough real time to be accepted.
            board::Ticket t{board::RandomHex(16),
                            r.replay.seed,
                            0,
                            {},
                            static_cast<int64_t>(std::time(nullptr)) - 3600};
            const json body = {{"ticket", board::SignTicket(t, key_)},
                               {"player", player},
                               {"secret", secret},
                               {"seed", board::Hex16(r.replay.seed)},
                               {"events", records::EventsText(r.replay.events)},
                               {"steps", r.replay.frames},
                               {"score", r.score},
                               {"digest", r.replay.finalState}};
            const auto res = http.Post("/v1/rounds", body.dump(), "application/json");
            // Without an answer the round may or may not have been stored. It stays out of the
            // acknowledged list, which holds only what the board promised.
            if (!res) {
                std::this_thread::sleep_for(20ms);
                continue;
            }
            ++answers_;
            // Parsing without exceptions keeps a non-JSON error body from ending the process
            // through this thread; the fields are read only when the status is 200.
            const json answer = json::parse(res->body, nullptr, false);
            if (res->status == 200 && answer.value("status", "") == "ranked") {
                std::lock_guard lock(mutex_);
                acked_.push_back({player, answer["round"].get<int64_t>(), r.score});
            } else if (res->status != 503 && res->status != 202) {
                // 503 and 202 are tolerated, as a store may be down, but such a round does not
                // count as ranked. Other statuses, and a 200 that is not ranked, fail the test.
                ADD_FAILURE() << "a good round was answered " << res->status << " " << res->body;
            }
        }
    }

    std::atomic<int> port_;
    std::string key_;
    std::atomic<bool> stop_{false};
    std::atomic<int> answers_{0};
    std::mutex mutex_;
    std::vector<Acked> acked_;
    std::vector<std::thread> threads_;
};

// Every acknowledged round is served, and every player's place on the all-time board shows at
// least their best acknowledged score, in order.
void ExpectEveryAcknowledgedRound(int port, const std::vector<Load::Acked>& acked) {
    httplib::Client http("127.0.0.1", port);
    std::map<std::string, int> best;
    for (const auto& a : acked) {
        const auto res = http.Get(("/v1/rounds/" + std::to_string(a.round)).c_str());
        ASSERT_TRUE(res) << "the board did not answer";
        EXPECT_EQ(res->status, 200) << "round " << a.round << " was answered ranked and is gone";
        best[a.player] = std::max(best[a.player], a.score);
    }
    // Each of the eight clients keeps one player, so 100 rows are enough for the whole board.
    const auto res = http.Get("/v1/boards/0/all/top?n=100");
    ASSERT_TRUE(res && res->status == 200);
    const json rows = json::parse(res->body)["rows"];
    std::map<std::string, int> shown;
    int previous = INT32_MAX;
    for (const auto& row : rows) {
        shown[row["player"]] = row["score"];
        EXPECT_LE(row["score"].get<int>(), previous);
        previous = row["score"];
    }
    // At least, not exactly: a better round may have been ranked with its answer lost. A player
    // missing from the board reads as 0.
    for (const auto& [player, score] : best)
        EXPECT_GE(shown[player], score) << player << " lost their place";
}

class Faults : public ::testing::TestWithParam<BackendKind> {};

TEST_P(Faults, ARoundAnsweredRankedOutlivesTheServiceKilledUnderLoad) {
    const auto backend = MakeBackend(GetParam());
    if (!backend)
        GTEST_SKIP() << "no " << BackendName(GetParam()) << " servers here";
    auto board = std::make_unique<BoardProcess>(backend->ServiceArgs());
    ASSERT_NE(board->Port(), 0);
    Load load(board->Port(), backend->TicketKey(), 8);
    // The kill must strike a service that is really ranking, or the test could pass with an empty
    // list.
    ASSERT_TRUE(load.WaitForRanked(1)) << "nothing was ranked";
    std::this_thread::sleep_for(1000ms);
    // Killed before the load stops, so that requests can be in flight when the service dies.
    board->Kill();
    load.Stop();
    const auto acked = load.Acknowledged();
    // The assignment starts the new process before it destroys the old object, so the explicit
    // Kill is what ends the old service first. The backend is the same, so the rounds must come
    // from its stored data.
    board = std::make_unique<BoardProcess>(backend->ServiceArgs());
    ASSERT_NE(board->Port(), 0) << "the service did not start again on its data";
    ExpectEveryAcknowledgedRound(board->Port(), acked);
}

INSTANTIATE_TEST_SUITE_P(Stores, Faults,
                         ::testing::Values(BackendKind::Sqlite, BackendKind::PostgresRedis),
                         [](const auto& param) { return BackendName(param.param); });

// PostgreSQL or Redis stopped and started while rounds come in.
class ScaledFaults : public ::testing::TestWithParam<bool> {};

TEST_P(ScaledFaults, NoAcknowledgedRoundIsLostAndTheRanksComeBackFromPostgres) {
    const bool stopPostgres = GetParam();
    ScaledServers servers;
    if (!servers.Installed())
        GTEST_SKIP() << "PostgreSQL or Redis is not installed";
    ASSERT_TRUE(servers.Ready());
    servers.StartWorkers(2);
    BoardProcess board(servers.StoreArgs());
    ASSERT_NE(board.Port(), 0);
    // A short-lived store on the same servers reads the key, so the load can sign tickets the
    // service will accept.
    const std::string key =
        board::PostgresRedisStore(servers.PostgresUrl(), servers.RedisUrl()).TicketKey();
    Load load(board.Port(), key, 8);
    ASSERT_TRUE(load.WaitForRanked(1)) << "nothing was ranked";
    std::this_thread::sleep_for(500ms);
    const size_t before = load.Acknowledged().size();
    if (stopPostgres)
        servers.StopPostgres();
    else
        servers.StopRedis();
    std::this_thread::sleep_for(1000ms);
    ASSERT_TRUE(stopPostgres ? servers.StartPostgres() : servers.StartRedis());
    // The target is counted from after the restart: with 40 rounds acknowledged it waits for 48,
    // so rounds ranked before the outage cannot satisfy it.
    EXPECT_TRUE(load.WaitForRanked(load.Acknowledged().size() + 8))
        << "no round was ranked after the restart";
    load.Stop();
    const auto acked = load.Acknowledged();
    EXPECT_GT(acked.size(), before);
    ExpectEveryAcknowledgedRound(board.Port(), acked);
}

INSTANTIATE_TEST_SUITE_P(Restarts, ScaledFaults, ::testing::Values(true, false),
                         [](const auto& param) {
                             return std::string(param.param ? "Postgres" : "Redis");
                         });

}  // namespace
}  // namespace board_testing
