// Load for the world board on loopback: the game's own rounds submitted on tickets signed with
// the board's key (so each is verified in full), or top-100 queries, from N connections for S
// seconds; or, as the floor the service is measured against, the same rounds replayed in this
// process with no HTTP and no store. Prints one JSON line of figures.
//   board_load submit|top --port P (--data-dir DIR | --postgres URL --redis URL)
//              [--connections N] [--seconds S] [--assets DIR]
//   board_load replay [--threads N] [--seconds S] [--assets DIR]
//   board_load free-port     (a loopback port that was free a moment ago)
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/recorded_rounds.h"
#include "game/records/RecordText.h"
#include "server/Crypto.h"
#include "server/PostgresRedisStore.h"
#include "server/SessionVerifier.h"
#include "server/SqliteBoardStore.h"
#include "server/Tickets.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// The parsed command line. The count in connections is also what --threads sets, so a replay given
// neither option runs 64 threads.
struct Args {
    std::string kind;
    int port = 0;
    std::string dataDir, postgres, redis, assets;
    int connections = 64;
    double seconds = 5;
};

// Sorts the caller's vector in place and takes the element at p times the size, rounded down: of
// 10 samples, 0.50 picks index 5 and 0.99 picks index 9. The clamp keeps p = 1 inside the vector.
double Percentile(std::vector<double>& v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Runs `work(thread, stop)` on `threads` threads for `seconds`; each call of `work` is one
// request and returns whether it succeeded. Prints the figures.
template <typename Work>
void Drive(const Args& a, int threads, const char* kind, Work work) {
    // Workers look at this only between requests, so one already under way is finished and
    // counted.
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::vector<double> latencies;
    std::atomic<long> ok{0}, failed{0};
    std::vector<std::thread> pool;
    const auto start = Clock::now();
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            // Each thread gathers its own samples and takes the lock once at the end, so that
            // waiting for the mutex does not disturb the load.
            std::vector<double> mine;
            // Start runs on the worker after the clock has started: its set-up counts in the
            // elapsed seconds but in no latency.
            auto state = work.Start(t);
            while (!stop) {
                const auto before = Clock::now();
                const bool good = work.Once(state);
                // Failed requests are timed too, so quick refusals pull the percentiles down.
                mine.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - before).count());
                (good ? ok : failed)++;
            }
            std::lock_guard lock(mutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(a.seconds));
    stop = true;
    // The joins must come before the figures: the workers write to this function's locals, and
    // latencies is read below without the lock.
    for (auto& t : pool)
        t.join();
    // Taken after the joins rather than from a.seconds, so the rate also covers the time spent
    // finishing the last requests.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // Failures show only in this line; they do not change the exit status, so a caller has to read
    // "failed".
    std::cout << json{{"kind", kind},
                      {"threads", threads},
                      {"seconds", elapsed},
                      {"ok", ok.load()},
                      {"failed", failed.load()},
                      {"per_second", static_cast<double>(ok) / elapsed},
                      {"p50_ms", Percentile(latencies, 0.50)},
                      {"p99_ms", Percentile(latencies, 0.99)}}
                     .dump()
              << std::endl;
}

// Opens the store the arguments name just long enough to read its key; the data directory wins
// when both kinds are given.
std::string TicketKey(const Args& a) {
    if (!a.dataDir.empty())
        return board::SqliteBoardStore(a.dataDir).TicketKey();
    return board::PostgresRedisStore(a.postgres, a.redis).TicketKey();
}

// One const Submit is shared by all threads, and what changes per thread lives in State. It keeps
// references to the arguments and rounds, which must outlive the run.
struct Submit {
    const Args& a;
    std::string key;
    const std::vector<records::RoundRecord>& rounds;
    struct State {
        std::unique_ptr<httplib::Client> http;
        std::string player, secret;
        size_t next = 0;
        int failures = 0;
    };
    // Registers one player per thread over the connection that thread goes on using. Any answer
    // but 201 leaves player and secret empty, and the thread still submits. Starting at index t
    // spreads the threads over the rounds: with 10 rounds, thread 13 begins at round 3.
    State Start(int t) const {
        State s{std::make_unique<httplib::Client>("127.0.0.1", a.port), "", "",
                static_cast<size_t>(t), 0};
        s.http->set_tcp_nodelay(true);
        s.http->set_keep_alive(true);
        s.http->set_read_timeout(30);
        const auto res = s.http->Post("/v1/players", "{}", "application/json");
        if (res && res->status == 201) {
            const json body = json::parse(res->body);
            s.player = body["player"];
            s.secret = body["secret"];
        }
        return s;
    }
    bool Once(State& s) const {
        const auto& r = rounds[s.next++ % rounds.size()];
        // A new random id each time lets the same round be sent again on a different ticket. The
        // seed must be the record's own, as the body repeats it, and the time is set one hour
        // back.
        const board::Ticket t{board::RandomHex(16),
                              r.replay.seed,
                              0,
                              {},
                              static_cast<int64_t>(std::time(nullptr)) - 3600};
        const json body = {{"ticket", board::SignTicket(t, key)},
                           {"player", s.player},
                           {"secret", s.secret},
                           {"seed", board::Hex16(r.replay.seed)},
                           {"events", records::EventsText(r.replay.events)},
                           {"steps", r.replay.frames},
                           {"score", r.score},
                           {"digest", r.replay.finalState}};
        const auto res = s.http->Post("/v1/rounds", body.dump(), "application/json");
        // Status 200 is not enough: the body must also contain the quoted word, so a round
        // answered in any other way counts as failed.
        const bool ranked =
            res && res->status == 200 && res->body.find("\"ranked\"") != std::string::npos;
        // The counter moves only on a failure, so each thread reports just its first one, on
        // stderr, away from the JSON line.
        if (!ranked && s.failures++ == 0)
            std::cerr << "board_load: a round was answered "
                      << (res ? std::to_string(res->status) + " " + res->body : "nothing") << "\n";
        return ranked;
    }
};

struct Top {
    const Args& a;
    struct State {
        std::unique_ptr<httplib::Client> http;
    };
    State Start(int) const {
        State s{std::make_unique<httplib::Client>("127.0.0.1", a.port)};
        s.http->set_tcp_nodelay(true);
        s.http->set_keep_alive(true);
        return s;
    }
    // Judges by the status alone; the returned rows are not looked at.
    bool Once(State& s) const {
        const auto res = s.http->Get("/v1/boards/0/all/top?n=100");
        return res && res->status == 200;
    }
};

// All threads call the one verifier at the same time, so its Replay has to allow concurrent calls.
struct Replay {
    const board::SessionVerifier& verifier;
    const std::vector<records::RoundRecord>& rounds;
    struct State {
        size_t next = 0;
    };
    State Start(int t) const { return {static_cast<size_t>(t)}; }
    // An empty refusal is what counts as success.
    bool Once(State& s) const {
        const auto& r = rounds[s.next++ % rounds.size()];
        return verifier
            .Replay(r.mode, r.replay.seed, r.replay.events,
                    {r.score, r.replay.frames, r.replay.finalState})
            .refusal.empty();
    }
};

}  // namespace

int main(int argc, char** argv) {
    Args a;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& k = args[i];
        const std::string v = i + 1 < args.size() ? args[i + 1] : "";
        if (i == 0 && k[0] != '-') {
            a.kind = k;
            continue;
        }
        // Steps over the value, so the next turn starts at an option name.
        ++i;
        if (k == "--port")
            a.port = std::stoi(v);
        else if (k == "--data-dir")
            a.dataDir = v;
        else if (k == "--postgres")
            a.postgres = v;
        else if (k == "--redis")
            a.redis = v;
        else if (k == "--assets")
            a.assets = v;
        else if (k == "--connections" || k == "--threads")
            a.connections = std::stoi(v);
        else if (k == "--seconds")
            a.seconds = std::stod(v);
        else {
            std::cerr << "board_load: unknown argument " << k << "\n";
            return 2;
        }
    }
    std::string error;
    if (a.kind == "free-port") {
        httplib::Server probe;
        // The port is printed while this process still holds it, and is given up when the process
        // ends.
        std::cout << probe.bind_to_any_port("127.0.0.1") << std::endl;
        return 0;
    }
    // Handled before the rounds are loaded, since queries need neither rounds nor a key.
    if (a.kind == "top") {
        Drive(a, a.connections, "top100", Top{a});
        return 0;
    }
    const auto rounds = tumblorax::RecordedRounds(a.assets, 7, 6, error);
    // Past this point rounds is never empty, which the modulo in both Once methods relies on.
    if (rounds.empty()) {
        std::cerr << "board_load: " << error << "\n";
        return 1;
    }
    if (a.kind == "replay") {
        const auto verifier = board::SessionVerifier::Create(a.assets, error);
        if (!verifier) {
            std::cerr << "board_load: " << error << "\n";
            return 1;
        }
        Drive(a, a.connections, "replay", Replay{*verifier, rounds});
        return 0;
    }
    if (a.kind == "submit") {
        // The key is read once, before the clock starts, so opening the store is not part of the
        // figures.
        Drive(a, a.connections, "submit", Submit{a, TicketKey(a), rounds});
        return 0;
    }
    std::cerr << "board_load: the first argument is submit, top or replay\n";
    return 2;
}
