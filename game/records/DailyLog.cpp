/*
 * Keeps one ranked score per mode and UTC day, with the calendar arithmetic around it. Days are
 * plain counts since 1970-01-01, so the day before is day - 1, and chrono comes in only where
 * months matter. The map sorts by mode first and then by day, which lets Month read one unbroken
 * run of keys. Text writes the entries in that same order, and FromText rebuilds them through Add.
 */
#include "game/records/DailyLog.h"

#include <charconv>
#include <chrono>

#include "game/round/DailySeeds.h"

namespace records {
namespace {

std::chrono::year_month_day CivilDay(int64_t day) {
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{day}}};
}

template <class Number>
bool Read(std::string_view text, Number& out) {
    // The whole text must be the number: an empty piece, trailing characters or a value out of
    // range for the type all fail.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

MonthShape MonthOf(int64_t day) {
    using namespace std::chrono;
    const year_month_day civil = CivilDay(day);
    const sys_days first{civil.year() / civil.month() / 1};
    const year_month_day_last last{civil.year() / civil.month() / std::chrono::last};
    MonthShape shape;
    shape.year = static_cast<int>(civil.year());
    shape.month = static_cast<int>(static_cast<unsigned>(civil.month()));
    shape.days = static_cast<int>(static_cast<unsigned>(last.day()));
    // ISO counts Monday as 1 and Sunday as 7, hence the - 1. Day 0 gives January 1970 with
    // firstWeekday 3, a Thursday.
    shape.firstWeekday = static_cast<int>(weekday{first}.iso_encoding()) - 1;
    shape.dayOfMonth = static_cast<int>(static_cast<unsigned>(civil.day()));
    return shape;
}

int64_t UtcDay(int64_t seconds) {
    constexpr int64_t kDay = 86400;
    // Division rounds towards zero, which would put the seconds just before 1970 in day 0. The
    // negative branch rounds down instead: -1 gives -(86400 / 86400) = -1, and -86401 gives -2.
    return seconds >= 0 ? seconds / kDay : -((-seconds + kDay - 1) / kDay);
}

std::optional<int64_t> DailyDayOf(uint64_t seed, int mode, int64_t endDay) {
    for (const int64_t day : {endDay, endDay - 1}) {
        if (rules::DailySeed(day, mode) == seed)
            return day;
    }
    return std::nullopt;
}

bool DailyLog::Add(int64_t day, int mode, int score) {
    // emplace leaves an existing entry alone, so the first score stays even when a later one is
    // higher.
    return ranked_.emplace(std::pair{mode, day}, score).second;
}

std::optional<int> DailyLog::RankedScore(int64_t day, int mode) const {
    const auto found = ranked_.find({mode, day});
    if (found == ranked_.end())
        return std::nullopt;
    return found->second;
}

int DailyLog::Streak(int64_t today, int mode) const {
    // With days 10, 11 and 12 ranked, the streak on day 13 is 3 before that day's round and 4
    // after it; on day 14, with 13 missed, it is 0.
    int64_t day = RankedScore(today, mode) ? today : today - 1;
    int streak = 0;
    while (RankedScore(day, mode)) {
        ++streak;
        --day;
    }
    return streak;
}

std::vector<DailyMark> DailyLog::Month(int64_t day, int mode) const {
    const auto civil = CivilDay(day);
    const int64_t first =
        std::chrono::sys_days{civil.year() / civil.month() / 1}.time_since_epoch().count();
    std::vector<DailyMark> marks;
    // Starts at the first ranked day on or after the 1st and stops at another mode or month. The
    // mode test is needed because the next mode's days follow directly in the map.
    for (auto it = ranked_.lower_bound({mode, first});
         it != ranked_.end() && it->first.first == mode; ++it) {
        const auto other = CivilDay(it->first.second);
        if (other.month() != civil.month() || other.year() != civil.year())
            break;
        marks.push_back({static_cast<int>(static_cast<unsigned>(other.day())), it->second});
    }
    return marks;
}

std::string DailyLog::Text() const {
    std::string text;
    for (const auto& [key, score] : ranked_) {
        if (!text.empty())
            text += ';';
        text += std::to_string(key.first) + ':' + std::to_string(key.second) + ':' +
                std::to_string(score);
    }
    return text;
}

std::optional<DailyLog> DailyLog::FromText(std::string_view text) {
    DailyLog log;
    while (!text.empty()) {
        const size_t end = text.find(';');
        const std::string_view entry = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const size_t a = entry.find(':');
        // Without a first colon, b becomes npos as well, so the single test of b below covers
        // both.
        const size_t b = a == std::string_view::npos ? a : entry.find(':', a + 1);
        int mode = 0;
        int64_t day = 0;
        int score = 0;
        // One bad entry rejects the whole log. Add returns false for a mode and day already read,
        // so a repeated entry counts as damage too. An extra colon lands in the score piece and
        // fails there.
        if (b == std::string_view::npos || !Read(entry.substr(0, a), mode) ||
            !Read(entry.substr(a + 1, b - a - 1), day) || !Read(entry.substr(b + 1), score) ||
            mode < 0 || score < 0 || !log.Add(day, mode, score))
            return std::nullopt;
    }
    return log;
}

}  // namespace records
