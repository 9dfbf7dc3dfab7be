/*
 * Converts between moments, periods and the text keys that name boards. Days are counted from
 * 1970-01-01 in UTC and a week is held as its Monday's count, so one integer serves both kinds.
 * CurrentPeriod makes a period from the clock and Key spells it; ParsePeriod takes only that
 * spelling, and only for days and weeks that exist.
 */
#include "server/Boards.h"

#include <chrono>
#include <cstdio>

namespace board {
namespace {

using namespace std::chrono;

int64_t DayOf(const year_month_day& date) {
    return sys_days(date).time_since_epoch().count();
}

year_month_day DateOf(int64_t day) {
    return year_month_day(sys_days(days(day)));
}

// The Monday of ISO week 1 of `isoYear`: the week that holds the year's first Thursday.
int64_t FirstMonday(int isoYear) {
    // January 4 lies in ISO week 1 in every year. Weekday differences wrap to 0 to 6, so this
    // steps back to the Monday: January 4, 2026 is a Sunday, which gives December 29, 2025.
    const sys_days january4 = sys_days(year(isoYear) / January / 4);
    return (january4 - (weekday(january4) - Monday)).time_since_epoch().count();
}

int64_t MondayOf(int64_t day) {
    const sys_days d{days(day)};
    return (d - (weekday(d) - Monday)).time_since_epoch().count();
}

// Takes digits only, no sign or space. Overflow is not checked, so callers must keep the text
// short; those here pass at most four digits.
bool Digits(std::string_view text, int& out) {
    out = 0;
    if (text.empty())
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::string Period::Key() const {
    char out[48];
    switch (kind) {
        case Kind::Daily: {
            const year_month_day d = DateOf(day);
            std::snprintf(out, sizeof out, "daily:%04d-%02u-%02u", static_cast<int>(d.year()),
                          static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
            return out;
        }
        case Kind::Weekly: {
            // The ISO year is the year of the week's Thursday.
            const int isoYear = static_cast<int>(DateOf(day + 3).year());
            // For Monday 2026-12-28 the Thursday is in 2026, whose first Monday is 2025-12-29: 364
            // / 7 + 1 gives week 53.
            const int64_t week = (day - FirstMonday(isoYear)) / 7 + 1;
            std::snprintf(out, sizeof out, "weekly:%04d-W%02lld", isoYear,
                          static_cast<long long>(week));
            return out;
        }
        case Kind::All:
            break;
    }
    return "all";
}

std::optional<Period> ParsePeriod(std::string_view key) {
    if (key == "all")
        return Period{};
    int y = 0, m = 0, d = 0, w = 0;
    // The length is checked before the fixed positions are read, so the indexes and substr calls
    // stay inside the key.
    if (key.starts_with("daily:") && key.size() == 16 && key[10] == '-' && key[13] == '-' &&
        Digits(key.substr(6, 4), y) && Digits(key.substr(11, 2), m) &&
        Digits(key.substr(14, 2), d)) {
        const year_month_day date{year(y), month(static_cast<unsigned>(m)),
                                  day(static_cast<unsigned>(d))};
        // Digits alone would let through a date such as February 30.
        if (!date.ok())
            return std::nullopt;
        return Period{Period::Kind::Daily, DayOf(date)};
    }
    if (key.starts_with("weekly:") && key.size() == 15 && key[11] == '-' && key[12] == 'W' &&
        Digits(key.substr(7, 4), y) && Digits(key.substr(13, 2), w) && w >= 1) {
        const Period period{Period::Kind::Weekly, FirstMonday(y) + (w - 1) * 7};
        // Week 53 exists only in some years.
        if (period.Key() != key)
            return std::nullopt;
        return period;
    }
    return std::nullopt;
}

std::optional<Period> CurrentPeriod(std::string_view kind, int64_t unixSeconds) {
    // Division rounds toward zero, so times before 1970 are shifted first: -1 gives day -1, not 0.
    const int64_t day = unixSeconds >= 0 ? unixSeconds / 86400 : (unixSeconds - 86399) / 86400;
    if (kind == "daily")
        return Period{Period::Kind::Daily, day};
    if (kind == "weekly")
        return Period{Period::Kind::Weekly, MondayOf(day)};
    if (kind == "all")
        return Period{};
    return std::nullopt;
}

std::string BoardKey(int mode, const Period& period) {
    return std::to_string(mode) + "/" + period.Key();
}

}  // namespace board
