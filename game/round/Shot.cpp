// The shot, the next waiting value, the descent and the bottom line.
#include <algorithm>
#include <cstddef>

#include "game/round/BoardRules.h"

namespace rules {
namespace {

// Every waiting brick is a 2 until the tutorial is complete.
constexpr int kTutorialValue = 2;
// Descent units per second per unit of descent speed.
constexpr float kDescentPerSpeed = 6.0f;
constexpr float kCellSize = 105.0f;
// The bottom line of the board, in the board's parent space.
constexpr float kBottomLine = -744.0f;

}  // namespace

int NextValue(const Round& round, const Config& config, Random& random) {
    if (!round.tutorialComplete)
        return kTutorialValue;
    int sum = 0;
    for (const NextValueRow& row : config.nextValues) {
        if (row.value <= config.maxValue)
            sum += row.weight;
    }
    int r = sum > 0 ? random.Range(0, sum) : 0;
    for (const NextValueRow& row : config.nextValues) {
        if (row.value > config.maxValue)
            continue;
        if (r < row.weight)
            return row.value;
        r -= row.weight;
    }
    return 0;
}

bool Shoot(Round& round, const Config& config, int column, Random& random, Events& events) {
    if (column < 0 || column >= kColumns)
        return false;
    const int value = round.next;
    round.next = NextValue(round, config, random);
    events.push_back({.kind = Event::Kind::NextDrawn, .value = round.next});
    round.hit = true;
    Column& cells = round.columns[static_cast<size_t>(column)];
    events.push_back({.kind = Event::Kind::Shot,
                      .column = column,
                      .row = static_cast<int>(cells.size()),
                      .value = value});
    cells.push_back({.value = value});
    round.lastColumn = column;
    round.mergesSinceShot = 0;
    return true;
}

void Descend(Round& round, float seconds) {
    round.descent += round.speed * seconds * kDescentPerSpeed;
}

int TallestColumn(const Round& round) {
    size_t tallest = 0;
    for (const Column& cells : round.columns)
        tallest = std::max(tallest, cells.size());
    return static_cast<int>(tallest);
}

bool ReachesBottomLine(const Round& round, float boardY) {
    return !(boardY - kCellSize * static_cast<float>(TallestColumn(round)) > kBottomLine);
}

float RowsAboveBottomLine(const Round& round, float boardY) {
    return (boardY - kBottomLine) / kCellSize - static_cast<float>(TallestColumn(round));
}

}  // namespace rules
