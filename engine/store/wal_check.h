#pragma once

// Internal to engine/store: a look at an SQLite write-ahead log before SQLite replays it.

#include <filesystem>
#include <optional>
#include <string>

namespace engine::sqlite {

// What SQLite would silently drop from a damaged log. SQLite replays a log's frames up to the
// first one that fails its checksum and ignores that one and every frame after it; a frame that
// fails while later frames of the same log (same salt) follow it is damage, not the torn end of
// a write cut short, and every commit in those later frames would be lost without a word.
struct WalDamage {
    long frames = 0;         // frames in the log
    long firstBadFrame = 0;  // the first frame that fails (0 for the log's own header)
    long lostCommits = 0;    // commits in the frames of this log after it
    std::string Describe() const;
};

// Nullopt when the log at `walFile` is missing, empty, whole, or only cut short at its end.
std::optional<WalDamage> CheckWal(const std::filesystem::path& walFile);

}  // namespace engine::sqlite
