/*
 * Turns record values into the short texts of the ranking panel. RoundDetails joins a round's
 * length and day from the two formatters above it.
 */
#include "game/panels/RankingText.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "game/localization/LocalText.h"
#include "game/records/RoundRecord.h"

std::string FormatPlayTime(int64_t seconds) {
    if (seconds < 0)
        seconds = 0;
    // 3725 seconds give h 1, m 62 % 60 = 2 and s 5, written "1:02:05"; 125 seconds give "2:05".
    // Minutes are padded only after an hour.
    const long long h = seconds / 3600, m = (seconds / 60) % 60, s = seconds % 60;
    char text[32];
    if (h > 0)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
    return text;
}

std::string FormatDay(int64_t epochSeconds) {
    if (epochSeconds <= 0)
        return "-";
    const std::time_t time = static_cast<std::time_t>(epochSeconds);
    // localtime_r fills this local struct instead of a shared static one, and returns null for a
    // time it cannot convert.
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr)
        return "-";
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::string FormatWhole(double value) {
    // Halves round away from zero, so 2.5 becomes "3".
    return std::to_string(std::llround(value));
}

std::string RoundDetails(const records::RoundRecord& record) {
    // The length says what it is, so it is not read as the time of day beside the date.
    return LocalText("ROUNDLENGTH", FormatPlayTime(record.seconds)) + " · " +
           FormatDay(record.date);
}
