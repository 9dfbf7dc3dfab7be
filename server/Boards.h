#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace board {

// A board's period: one UTC day, one ISO week (Monday to Sunday, UTC), or all time.
struct Period {
    enum class Kind { Daily, Weekly, All };
    Kind kind = Kind::All;
    // Daily: days since 1970-01-01. Weekly: the Monday's day. All: 0.
    int64_t day = 0;

    // "daily:2027-01-02", "weekly:2026-W53" or "all".
    std::string Key() const;
    bool operator==(const Period&) const = default;
};

// The period a key names; nullopt for anything else (a day that does not exist included).
std::optional<Period> ParsePeriod(std::string_view key);
// The period of `kind` ("daily", "weekly" or "all") that holds the moment `unixSeconds`.
std::optional<Period> CurrentPeriod(std::string_view kind, int64_t unixSeconds);

// A ranked board: a mode and a period, as one key ("0/daily:2027-01-02").
std::string BoardKey(int mode, const Period& period);

// The modes the world boards rank: normal (0) and hard (1).
inline bool RankedMode(int mode) {
    return mode == 0 || mode == 1;
}

}  // namespace board
