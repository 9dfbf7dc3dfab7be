/*
 * Writes a round's setup as one line of text and reads it back. Fields are matched by position
 * alone, so the writer's two lists, the reader's indices and the two field counts must change
 * together. Reading checks the syntax first and then the ranges that step counting depends on, and
 * gives nullopt at the first failure.
 */
#include "game/round/RoundSetupText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Fields before the table: mode, tutorial, value limit, its score, merges per coin, speed
// levels, then the floats (hit, combine, base speed, step, brick, coin, continue lift, bonus
// lift, bonus settle, drop, approach).
constexpr size_t kInts = 6;
constexpr size_t kFloats = 11;
// Together with the shortest step this bounds a wait to about 60000 steps.
constexpr float kLongestWait = 60.0f;
constexpr float kShortestStep = 1.0f / 1000.0f;

// The bits in hexadecimal without leading zeros: 1.0 gives 3f800000 and 0.0 gives 0. At most 8
// digits are written, and to_chars adds no terminator, so the end pointer sets the length.
std::string FloatBits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char out[9];
    const auto end = std::to_chars(out, out + sizeof out, bits, 16).ptr;
    return std::string(out, end);
}

// Keeps empty parts: "1,2," gives three and an empty text gives one. The parts are views into the
// text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

// The number must fill the whole text: "12x", " 12", an empty text and an overflowing value all
// fail.
template <class T>
bool Parse(std::string_view text, T& out, int base = 10) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out, base);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool ParseFloat(std::string_view text, float& out) {
    uint32_t bits = 0;
    if (text.size() > 8 || !Parse(text, bits, 16))
        return false;
    std::memcpy(&out, &bits, sizeof out);
    // NaN is the one value unequal to itself; letting it through would defeat later comparisons.
    return out == out;  // no NaN
}

}  // namespace

std::string SetupText(const RoundSetup& s) {
    const rules::Config& c = s.config;
    std::string out;
    for (const int value : {s.mode, s.tutorial ? 1 : 0, c.maxValue, c.maxValueScore,
                            c.coinAfterMerges, c.speedLevels ? 1 : 0})
        out += std::to_string(value) + ",";
    for (const float value :
         {c.hitValue, c.combineValue, c.baseSpeed, s.stepSeconds, s.brickSeconds, s.coinSeconds,
          s.continueLiftSeconds, s.bonusLiftSeconds, s.bonusSettleSeconds, s.dropSeconds,
          s.descentApproach})
        out += FloatBits(value) + ",";
    // Turns the comma after the last float into the separator before the table.
    out.back() = ';';
    for (size_t i = 0; i < c.nextValues.size(); ++i)
        out += (i ? "," : "") + std::to_string(c.nextValues[i].value) + ":" +
               std::to_string(c.nextValues[i].weight);
    return out;
}

std::optional<RoundSetup> ReadSetupText(std::string_view text) {
    const size_t table = text.find(';');
    if (table == std::string_view::npos)
        return std::nullopt;
    const std::vector<std::string_view> fields = Split(text.substr(0, table), ',');
    if (fields.size() != kInts + kFloats)
        return std::nullopt;
    int ints[kInts];
    for (size_t i = 0; i < kInts; ++i) {
        if (!Parse(fields[i], ints[i]))
            return std::nullopt;
    }
    float floats[kFloats];
    for (size_t i = 0; i < kFloats; ++i) {
        if (!ParseFloat(fields[kInts + i], floats[i]))
            return std::nullopt;
    }
    RoundSetup s;
    rules::Config& c = s.config;
    s.mode = ints[0];
    s.tutorial = ints[1] != 0;
    c.maxValue = ints[2];
    c.maxValueScore = ints[3];
    c.coinAfterMerges = ints[4];
    c.speedLevels = ints[5] != 0;
    c.hitValue = floats[0];
    c.combineValue = floats[1];
    c.baseSpeed = floats[2];
    s.stepSeconds = floats[3];
    s.brickSeconds = floats[4];
    s.coinSeconds = floats[5];
    s.continueLiftSeconds = floats[6];
    s.bonusLiftSeconds = floats[7];
    s.bonusSettleSeconds = floats[8];
    s.dropSeconds = floats[9];
    s.descentApproach = floats[10];
    // A step must move time on and a wait must end within a minute, or counting its steps
    // would never end.
    const bool timesInRange = std::all_of(floats + 3, floats + 10, [](float seconds) {
        return seconds >= 0.0f && seconds <= kLongestWait;
    });
    if (!timesInRange || !(s.stepSeconds >= kShortestStep) || !(s.descentApproach > 0.0f) ||
        !(s.descentApproach <= 1.0f) || ints[1] < 0 || ints[1] > 1 || ints[5] < 0 || ints[5] > 1)
        return std::nullopt;
    const std::string_view rows = text.substr(table + 1);
    // An empty table is valid, but Split would return one empty row for it, which has no colon and
    // would be refused.
    if (!rows.empty()) {
        for (const std::string_view row : Split(rows, ',')) {
            const size_t colon = row.find(':');
            rules::NextValueRow parsed;
            if (colon == std::string_view::npos || !Parse(row.substr(0, colon), parsed.value) ||
                !Parse(row.substr(colon + 1), parsed.weight) || parsed.weight < 0)
                return std::nullopt;
            c.nextValues.push_back(parsed);
        }
    }
    return s;
}
