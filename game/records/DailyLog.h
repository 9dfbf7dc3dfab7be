#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace records {

// The UTC day (days since 1970-01-01) of `seconds` since 1970-01-01 UTC.
int64_t UtcDay(int64_t seconds);

// The day whose daily round of `mode` plays on `seed`: the day the round ended, or the one
// before (a round started before midnight UTC); nullopt for any other seed.
std::optional<int64_t> DailyDayOf(uint64_t seed, int mode, int64_t endDay);

// One day of a month calendar: the day of the month (1-31) and the ranked score.
struct DailyMark {
    int dayOfMonth = 0;
    int score = 0;
    bool operator==(const DailyMark&) const = default;
};

// The month holding a UTC day, as a calendar lays it out.
struct MonthShape {
    int year = 1970;
    int month = 1;  // 1-12
    int days = 31;
    // The weekday of the 1st: 0 Monday ... 6 Sunday.
    int firstWeekday = 0;
    // The day of the month of the day asked about.
    int dayOfMonth = 1;
    bool operator==(const MonthShape&) const = default;
};
MonthShape MonthOf(int64_t day);

// The player's daily rounds: the first finished round of each day and mode is the ranked one
// (its score is kept); later rounds on that day's seed are practice and change nothing.
class DailyLog {
  public:
    // A daily round of `mode` on `day` ended with `score`; true when it is the day's ranked
    // round (the first), false for practice.
    bool Add(int64_t day, int mode, int score);
    std::optional<int> RankedScore(int64_t day, int mode) const;
    // Days in a row with a daily round of `mode`, up to `today` (or up to yesterday while
    // today's is not played yet: the streak is not lost before the day is over).
    int Streak(int64_t today, int mode) const;
    // The days of the month holding `day` on which a daily round of `mode` was ranked.
    std::vector<DailyMark> Month(int64_t day, int mode) const;

    // "mode:day:score" entries joined by ";"; FromText reads it back (nullopt when damaged).
    std::string Text() const;
    static std::optional<DailyLog> FromText(std::string_view text);

    bool operator==(const DailyLog&) const = default;

  private:
    std::map<std::pair<int, int64_t>, int> ranked_;
};

}  // namespace records
