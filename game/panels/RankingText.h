#pragma once

#include <cstdint>
#include <string>

namespace records {
struct RoundRecord;
}

// How the ranking panel writes its numbers.

// A length of play: "m:ss" under an hour, else "h:mm:ss"; negative lengths count as 0.
std::string FormatPlayTime(int64_t seconds);
// A day as "YYYY-MM-DD" in local time, from seconds since 1970-01-01 UTC; "-" for 0 or less.
std::string FormatDay(int64_t epochSeconds);
// A score statistic rounded to a whole number.
std::string FormatWhole(double value);
// A row's line under the score: the round's length ("12:34 played") and its day.
std::string RoundDetails(const records::RoundRecord& record);
