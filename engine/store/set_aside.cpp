/*
 * Moves a database file out of the way under a time-stamped name that is still free, together with
 * the side files SQLite pairs with it. SetAside asks AsideName for one base name, renames the side
 * files to it and then the main file, and gives up at the first rename that fails.
 */
#include "engine/store/set_aside.h"

#include <ctime>
#include <string>
#include <system_error>

#include "engine/base/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string UtcStamp(std::chrono::system_clock::time_point now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    return file.string() + std::string(suffix);
}

// Examines a symlink itself, not its target, so a dangling link also counts as a name in use.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// A leftover side file alone makes the name unusable, since SQLite would pair it with the database
// moved there.
bool Taken(const fs::path& candidate) {
    if (Exists(candidate))
        return true;
    for (std::string_view suffix : kSideFileSuffixes) {
        if (Exists(WithSuffix(candidate, suffix)))
            return true;
    }
    return false;
}

bool Rename(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) {
        log::Error("settings store: could not rename " + from.string() + " to " + to.string() +
                   ": " + error.message());
    }
    return !error;
}

}  // namespace

fs::path AsideName(const fs::path& file, std::string_view tag,
                   std::chrono::system_clock::time_point now) {
    const std::string base = file.string() + "." + std::string(tag) + "-" + UtcStamp(now);
    fs::path candidate = base;
    // Calls within the same second share a stamp: the second gets base-2, the third base-3.
    for (int counter = 2; Taken(candidate); ++counter) {
        candidate = base + "-" + std::to_string(counter);
    }
    return candidate;
}

std::optional<fs::path> SetAside(const fs::path& file, std::string_view tag,
                                 std::chrono::system_clock::time_point now) {
    const fs::path aside = AsideName(file, tag, now);
    for (std::string_view suffix : kSideFileSuffixes) {
        const fs::path side = WithSuffix(file, suffix);
        if (Exists(side) && !Rename(side, WithSuffix(aside, suffix)))
            return std::nullopt;
    }
    if (!Rename(file, aside))
        return std::nullopt;
    return aside;
}

}  // namespace engine
