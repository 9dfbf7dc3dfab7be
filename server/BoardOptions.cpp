/*
 * Turns the command line into BoardOptions, or into an error text and no result. One pass over the
 * arguments fills in the role, storage and limits and stops at the first bad one. Checks that
 * involve several options come after the loop, so the options may be given in any order, except
 * that "admin" must be first.
 */
#include "server/BoardOptions.h"

#include <charconv>

namespace board {
namespace {

// Accepts only text that is a number from end to end: "80x" stops before the x and fails, as do an
// empty text and a value too large for T.
template <typename T>
bool Number(const std::string& text, T& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

std::optional<BoardOptions> ParseBoardOptions(const std::vector<std::string>& args,
                                              std::string& error) {
    BoardOptions o;
    size_t i = 0;
    if (!args.empty() && args[0] == "admin") {
        o.role = BoardOptions::Role::Admin;
        i = 1;
    }
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takesValue = a == "--data-dir" || a == "--postgres" || a == "--redis" ||
                                a == "--listen" || a == "--threads" || a == "--assets" ||
                                a == "--steps-slack";
        // Checked before the index moves on, so args[++i] below cannot run past the end.
        if (takesValue && i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        const std::string v = takesValue ? args[++i] : "";
        if (a == "--data-dir") {
            o.dataDir = v;
        } else if (a == "--postgres") {
            o.postgres = v;
        } else if (a == "--redis") {
            o.redis = v;
        } else if (a == "--assets") {
            o.assets = v;
        } else if (a == "--listen") {
            // The last colon separates the port, so a host may contain colons itself: "[::1]:8080"
            // gives host "[::1]" and port 8080. An empty host or port is rejected.
            const size_t colon = v.rfind(':');
            if (colon == std::string::npos || colon == 0 || !Number(v.substr(colon + 1), o.port) ||
                o.port < 0 || o.port > 65535) {
                error = "--listen needs HOST:PORT (PORT 0: one the system picks)";
                return std::nullopt;
            }
            o.host = v.substr(0, colon);
        } else if (a == "--threads") {
            if (!Number(v, o.threads) || o.threads < 1 || o.threads > 1024) {
                error = "--threads needs a number from 1 to 1024";
                return std::nullopt;
            }
            // One option sets both thread counts.
            o.workerThreads = o.threads;
        } else if (a == "--steps-slack") {
            if (!Number(v, o.stepsSlack) || o.stepsSlack < 0) {
                error = "--steps-slack needs a number of seconds";
                return std::nullopt;
            }
        } else if (a == "--worker" && o.role == BoardOptions::Role::Serve) {
            // Accepted only while the role is still Serve, so a repeated --worker, or one after
            // admin, is reported as an unknown argument.
            o.role = BoardOptions::Role::Worker;
        } else if (o.role == BoardOptions::Role::Admin && o.command.empty() &&
                   (a == "hide-name" || a == "hide-round") && i + 1 < args.size()) {
            // Only one command is taken. A second one, or one without its value, ends up as an
            // unknown argument.
            o.command = a;
            o.argument = args[++i];
        } else {
            error = "unknown argument: " + a;
            return std::nullopt;
        }
    }
    const bool sqlite = !o.dataDir.empty();
    const bool scaled = !o.postgres.empty() || !o.redis.empty();
    // Exactly one storage choice must remain. Neither kind or both kinds make the two flags equal
    // and fail; --postgres alone sets scaled but lacks Redis, so it fails in the second part. An
    // option given an empty value counts as not given.
    if (sqlite == scaled || (scaled && (o.postgres.empty() || o.redis.empty()))) {
        error = "give either --data-dir, or both --postgres and --redis";
        return std::nullopt;
    }
    if (o.role == BoardOptions::Role::Worker && !scaled) {
        error = "--worker takes its submissions from Redis: give --postgres and --redis";
        return std::nullopt;
    }
    // Reached by "admin" with valid storage options but no command.
    if (o.role == BoardOptions::Role::Admin && o.command.empty()) {
        error = "admin needs hide-name PLAYER or hide-round ID";
        return std::nullopt;
    }
    return o;
}

}  // namespace board
