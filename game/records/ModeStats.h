#pragma once

#include <cstdint>

namespace records {

// The statistics of one mode over every round ever recorded in it (they are kept as running
// totals, so they count rounds that have left the top 10 and the last 10 too).
struct ModeStats {
    int rounds = 0;
    double average = 0;
    // Median score of the mode's most recent rounds (RecordBook::kMedianWindow of them; of
    // every round until there are more).
    double median = 0;
    int largestEver = 0;
    int64_t merges = 0;
    int64_t secondsPlayed = 0;

    bool operator==(const ModeStats&) const = default;
};

}  // namespace records
