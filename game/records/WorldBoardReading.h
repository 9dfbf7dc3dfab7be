#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/records/RoundRecord.h"

namespace records {

// The world boards of a mode: today's (UTC), this ISO week's, and all time.
enum class WorldPeriod { Daily, Weekly, All };
inline constexpr int kWorldPeriods = 3;

// One row of a world board: a player's best round on it.
struct WorldRow {
    int rank = 0;
    std::string player;
    // Empty for a player without a name (or one an admin hid).
    std::string name;
    int64_t score = 0;
    int64_t round = 0;

    bool operator==(const WorldRow&) const = default;
};

// A board's rows as the board answered them; `playerRank` is the asked player's place on an
// around-me answer (none when they have no round there).
struct WorldRows {
    std::vector<WorldRow> rows;
    std::optional<int> playerRank;
};

// `text` as a world board's address: an http:// or https:// URL with a host, without spaces,
// control characters, credentials ("@"), a query or a fragment, its trailing "/" dropped; none for
// anything else.
std::optional<std::string> BoardAddress(std::string_view text);

// The addresses of the board's queries, under `board` (http://HOST:PORT, any trailing "/"
// ignored). A player id is sent only when it is one the board could have made (letters,
// digits, "-" and "_"); AroundUrl is empty for any other.
std::string TopUrl(std::string_view board, int mode, WorldPeriod period, int n);
std::string AroundUrl(std::string_view board, int mode, WorldPeriod period, std::string_view player,
                      int n);
std::string WorldRoundUrl(std::string_view board, int64_t round);

// The rows of a top or around-me answer; none when the text is not such an answer (a row
// without rank or score, a negative score, a rank out of order).
std::optional<WorldRows> ReadWorldRows(std::string_view body);

// A round of GET /v1/rounds/{id} as a record the game can watch: its seed, mode, inputs,
// length and final state; none when any of them is missing or unreadable.
std::optional<RoundRecord> ReadWorldRound(std::string_view body);

}  // namespace records
