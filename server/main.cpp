/*
 * Starts the board server's process: the parsed options pick a store, then an admin command, a
 * queue worker or an HTTP front end runs on it. main owns the store and lends it by reference, so
 * it outlives the service and threads built in Serve. Signals reach the running path through two
 * globals: the workers are handed g_stop, and the listening front end is stopped through
 * g_frontEnd. The exit status is 0 for success, 1 for a failure at run time and 2 for bad
 * arguments.
 */
#include <atomic>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/BoardOptions.h"
#include "server/BoardService.h"
#include "server/Crypto.h"
#include "server/HttpFrontEnd.h"
#include "server/PostgresRedisStore.h"
#include "server/SessionVerifier.h"
#include "server/SqliteBoardStore.h"
#include "server/SubmissionQueue.h"

namespace {

board::HttpFrontEnd* g_frontEnd = nullptr;
std::atomic<bool> g_stop{false};

void StopOnSignal(int) {
    g_stop = true;
    if (g_frontEnd != nullptr)
        g_frontEnd->Stop();
}

std::unique_ptr<board::BoardStore> OpenStore(const board::BoardOptions& o) {
    // A PostgreSQL setting wins over the data directory, and o.redis is read only along with it.
    if (!o.postgres.empty())
        return std::make_unique<board::PostgresRedisStore>(o.postgres, o.redis);
    return std::make_unique<board::SqliteBoardStore>(o.dataDir);
}

// Any command but hide-name is handled as hide-round here, so a new admin command needs its own
// branch.
int Admin(board::BoardStore& store, const board::BoardOptions& o) {
    bool done = false;
    if (o.command == "hide-name") {
        done = store.HideName(o.argument);
    } else {
        int64_t id = 0;
        // stoll throws for text with no leading number and for a value out of range; both end with
        // status 2 before the store is touched.
        try {
            id = std::stoll(o.argument);
        } catch (const std::exception&) {
            std::cerr << "tumblorax-board: hide-round needs a round's id\n";
            return 2;
        }
        done = store.HideRound(id);
    }
    if (!done) {
        std::cerr << "tumblorax-board: no such " << (o.command == "hide-name" ? "player" : "round")
                  << ": " << o.argument << "\n";
        return 1;
    }
    std::cout << o.command << " " << o.argument << ": done\n";
    return 0;
}

int Serve(board::BoardStore& store, const board::BoardOptions& o) {
    std::string error;
    auto verifier = board::SessionVerifier::Create(o.assets, error);
    if (!verifier) {
        std::cerr << "tumblorax-board: " << error << "\n";
        return 1;
    }
    board::ServiceOptions options;
    options.stepsSlackSeconds = o.stepsSlack;
    options.now = [] { return static_cast<int64_t>(std::time(nullptr)); };
    board::BoardService service(store, *verifier, options);
    std::signal(SIGTERM, StopOnSignal);
    std::signal(SIGINT, StopOnSignal);
    // Writing to a connection the peer has closed raises SIGPIPE, which by default ends the
    // process; ignored, the write just fails.
    std::signal(SIGPIPE, SIG_IGN);
    // Only this store has the Redis connection a queue needs; with SQLite the queue stays null,
    // and the worker branch needs it non-null.
    auto* scaled = dynamic_cast<board::PostgresRedisStore*>(&store);
    std::unique_ptr<board::SubmissionQueue> queue;
    if (scaled != nullptr)
        queue = std::make_unique<board::SubmissionQueue>(scaled->Redis());
    if (o.role == board::BoardOptions::Role::Worker) {
        // Several consumers, so the core verifies while others wait on PostgreSQL's commits.
        std::cout << "tumblorax-board: verifying queued rounds on " << o.workerThreads << " threads"
                  << std::endl;
        std::vector<std::thread> consumers;
        const std::string name = "worker-" + board::RandomHex(6);
        // i is captured by value because the loop changes it; the rest is captured by reference
        // and lives until the joins below. Two threads get the suffixes -0 and -1 after one shared
        // random name.
        for (int i = 0; i < o.workerThreads; ++i)
            consumers.emplace_back(
                [&, i] { queue->Work(service, name + "-" + std::to_string(i), g_stop); });
        for (auto& c : consumers)
            c.join();
        return 0;
    }
    // Stays empty without a queue. The lambda refers to queue, which is declared before frontEnd
    // and so is destroyed after it.
    std::function<board::Reply(const std::string&)> submit;
    if (queue)
        submit = [&queue](const std::string& body) { return queue->Forward(body); };
    board::HttpFrontEnd frontEnd(service, o.threads, submit);
    const int port = frontEnd.Bind(o.host, o.port);
    if (port < 0) {
        std::cerr << "tumblorax-board: cannot listen on " << o.host << ":" << o.port << "\n";
        return 1;
    }
    // Published only once Bind has succeeded and cleared before frontEnd leaves scope, so the
    // pointer does not outlast its object.
    g_frontEnd = &frontEnd;
    std::cout << "tumblorax-board: listening on http://" << o.host << ":" << port << std::endl;
    const bool served = frontEnd.Serve();
    g_frontEnd = nullptr;
    return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = board::ParseBoardOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "tumblorax-board: " << error << "\n" << board::kBoardUsage;
        return 2;
    }
    // Catches a store failure while opening and in either path, but only on this thread: an
    // exception that escapes a consumer thread terminates the process.
    try {
        auto store = OpenStore(*options);
        if (options->role == board::BoardOptions::Role::Admin)
            return Admin(*store, *options);
        return Serve(*store, *options);
    } catch (const board::StoreUnavailable& e) {
        std::cerr << "tumblorax-board: " << e.what() << "\n";
        return 1;
    }
}
