/*
 * Runs the `world` command: `top` fetches one ranking over HTTP, `submit` sends the rounds waiting
 * in a save. Both print one JSON object a line on stdout and keep messages on stderr. The exit
 * code is 2 for wrong arguments and 1 when the board or the save fails or a round stays queued.
 * The subcommand is args[0], so both parsers start at index 1.
 */
#include "app/world_mode.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <iostream>
#include <optional>

#include "app/world_link.h"
#include "engine/net/curl_http_client.h"
#include "engine/store/data_dir_lock.h"
#include "engine/store/sqlite_store.h"

namespace tumblorax {
namespace {

constexpr const char* kWorldUsage =
    "usage: tumblorax world top --board URL --mode M --period daily|weekly|all [--n N]\n"
    "       tumblorax world submit --data-dir DIR --board URL\n";

struct TopOptions {
    std::string board;
    int mode = 0;
    std::string period;
    int n = 100;
};

// True only when the whole text is a number that fits an int: "12x" is refused although `out`
// already holds 12 by then, so callers must go by the result.
bool Number(const std::string& text, int& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// Reads flag and value pairs in any order, a repeated flag replacing the earlier one. What must be
// present is therefore checked after the loop.
std::optional<TopOptions> ParseTop(const std::vector<std::string>& args, std::string& error) {
    TopOptions o;
    // Mode 0 is a valid choice as well as the default, so the value alone cannot show that --mode
    // was given.
    bool modeGiven = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        if (a == "--board") {
            o.board = v;
            while (!o.board.empty() && o.board.back() == '/')
                o.board.pop_back();
        } else if (a == "--mode") {
            modeGiven = Number(v, o.mode) && (o.mode == 0 || o.mode == 1);
            if (!modeGiven) {
                error = "--mode needs 0 (normal) or 1 (hard): the world boards rank those";
                return std::nullopt;
            }
        } else if (a == "--period") {
            o.period = v;
        } else if (a == "--n") {
            if (!Number(v, o.n) || o.n < 1 || o.n > 100) {
                error = "--n needs a number from 1 to 100";
                return std::nullopt;
            }
        } else {
            error = "unknown argument: " + a;
            return std::nullopt;
        }
    }
    if (!o.board.starts_with("http://") && !o.board.starts_with("https://")) {
        error = "--board needs the board's address (http://HOST:PORT or https://...)";
        return std::nullopt;
    }
    // The period becomes a part of the request's path, so nothing but these three words may pass.
    if (o.period != "daily" && o.period != "weekly" && o.period != "all") {
        error = "--period needs daily, weekly or all";
        return std::nullopt;
    }
    if (!modeGiven) {
        error = "--mode is needed";
        return std::nullopt;
    }
    return o;
}

int Top(const TopOptions& o) {
    engine::CurlHttpClient http;
    engine::HttpRequest request;
    // Mode 1, weekly and 10 rows give BOARD/v1/boards/1/weekly/top?n=10.
    request.url = o.board + "/v1/boards/" + std::to_string(o.mode) + "/" + o.period +
                  "/top?n=" + std::to_string(o.n);
    std::optional<engine::HttpResponse> answer;
    http.Send(request, [&answer](const engine::HttpResponse& r) { answer = r; });
    while (!answer)
        http.Poll(100);
    // Status 0 means no HTTP answer came at all, so there is only the client's error to show; a
    // refusal below has a body to quote.
    if (answer->status == 0) {
        std::cerr << "tumblorax: the board at " << o.board << " did not answer: " << answer->error
                  << "\n";
        return 1;
    }
    // With exceptions off, a broken body parses to a discarded value, which is no object and so
    // lands in the refusal below.
    const auto reply = nlohmann::json::parse(answer->body, nullptr, false);
    // The order matters: `reply` is const, so "rows" may be indexed only once contains has found
    // it.
    if (answer->status != 200 || !reply.is_object() || !reply.contains("rows") ||
        !reply["rows"].is_array()) {
        std::cerr << "tumblorax: the board refused (HTTP " << answer->status
                  << "): " << answer->body.substr(0, 200) << "\n";
        return 1;
    }
    for (const auto& row : reply["rows"]) {
        nlohmann::json line;
        // A key the board left out is printed as null, so each line carries the same five keys.
        for (const char* key : {"rank", "player", "name", "score", "round"})
            line[key] = row.value(key, nlohmann::json());
        std::cout << line.dump() << "\n";
    }
    return 0;
}

// The same trimming as for `top`, so both subcommands take an address with or without a closing
// slash.
std::string TrimmedBoard(std::string board) {
    while (!board.empty() && board.back() == '/')
        board.pop_back();
    return board;
}

// `world submit`: the rounds waiting in the save of DIR, sent to the board.
int Submit(const std::vector<std::string>& args) {
    std::string dataDir;
    std::string board;
    // Steps over a flag and its value together; an odd count leaves the last flag without a value
    // and ends in the usage text.
    for (size_t i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) {
            std::cerr << "tumblorax: " << args[i] << " needs a value\n" << kWorldUsage;
            return 2;
        }
        if (args[i] == "--data-dir") {
            dataDir = args[i + 1];
        } else if (args[i] == "--board") {
            board = TrimmedBoard(args[i + 1]);
        } else {
            std::cerr << "tumblorax: unknown argument: " << args[i] << "\n" << kWorldUsage;
            return 2;
        }
    }
    if (dataDir.empty() || (!board.starts_with("http://") && !board.starts_with("https://"))) {
        std::cerr << "tumblorax: world submit needs --data-dir DIR and --board URL\n"
                  << kWorldUsage;
        return 2;
    }
    // The queue is taken off as the board answers: not while a game plays on the same save.
    auto attempt = engine::DataDirLock::Acquire(dataDir);
    if (!attempt.lock) {
        std::cerr << "tumblorax: the save in " << dataDir << " cannot be claimed: " << attempt.why
                  << (attempt.heldByAnother ? " (close the game first)" : "") << "\n";
        return 1;
    }
    std::string whyInMemory;
    // Open reports trouble through `whyInMemory`, so the text is checked before the store is used.
    // `attempt` is declared earlier and so outlives the store, which keeps the save claimed until
    // the store is closed.
    auto store = engine::SqliteStore::Open(dataDir, &whyInMemory, attempt.lock.get());
    if (!whyInMemory.empty()) {
        std::cerr << "tumblorax: the save in " << dataDir << " cannot be used: " << whyInMemory
                  << "\n";
        return 1;
    }
    // With no round waiting the report never runs, nothing is printed and the result is 0.
    bool allTaken = true;
    SendWaitingRoundsNow(*store, board, [&allTaken](const records::WorldOutcome& outcome) {
        nlohmann::json line;
        line["id"] = outcome.round;
        line["status"] = records::StatusName(outcome.status);
        line["reason"] = outcome.reason.empty() ? nlohmann::json() : nlohmann::json(outcome.reason);
        line["rank"] = outcome.rank ? nlohmann::json(*outcome.rank) : nlohmann::json();
        // Only a round that is still queued makes the exit code 1; one with any other status
        // counts as dealt with, and its line tells how it went.
        allTaken = allTaken && outcome.status != records::WorldOutcome::Status::Queued;
        std::cout << line.dump() << "\n";
    });
    return allTaken ? 0 : 1;
}

}  // namespace

int RunWorldMode(const std::vector<std::string>& args) {
    std::string error;
    // Submit prints its own argument errors, while ParseTop hands its error back to be printed
    // here.
    if (!args.empty() && args[0] == "submit")
        return Submit(args);
    if (args.empty() || args[0] != "top") {
        std::cerr << "tumblorax: world needs a command\n" << kWorldUsage;
        return 2;
    }
    const auto top = ParseTop(args, error);
    if (!top) {
        std::cerr << "tumblorax: " << error << "\n" << kWorldUsage;
        return 2;
    }
    return Top(*top);
}

}  // namespace tumblorax
