// What thins out the board as a whole: the continue and the bonus clear.
#include <cstddef>

#include "game/round/BoardRules.h"
#include "game/round/Internal.h"

namespace rules {
namespace {

// A continue keeps this many bricks at the top of each column.
constexpr size_t kRowsKeptByContinue = 3;
// In the bonus clear each lower row drops this much later than the one above it.
constexpr float kBonusRowDelay = 0.1f;

}  // namespace

void CloseUp(int column, const Column& cells, Events& events) {
    for (size_t i = 0; i < cells.size(); ++i) {
        events.push_back({.kind = Event::Kind::Moved,
                          .column = column,
                          .row = static_cast<int>(i),
                          .value = cells[i].value});
    }
}

void BonusClear(Round& round, Events& events) {
    round.descent = 0.0f;
    for (int column = 0; column < kColumns; ++column) {
        Column& cells = round.columns[static_cast<size_t>(column)];
        for (size_t i = cells.size(); i-- > 0;) {
            if (cells[i].value < 1)
                continue;
            events.push_back({.kind = Event::Kind::Dropped,
                              .column = column,
                              .row = static_cast<int>(i),
                              .value = cells[i].value,
                              .amount = static_cast<float>(i) * kBonusRowDelay});
            cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (int column = 0; column < kColumns; ++column)
        CloseUp(column, round.columns[static_cast<size_t>(column)], events);
}

void Continue(Round& round, Events& events) {
    round.continueUsed = true;
    round.descent = 0.0f;
    for (int column = 0; column < kColumns; ++column) {
        Column& cells = round.columns[static_cast<size_t>(column)];
        while (cells.size() > kRowsKeptByContinue) {
            events.push_back({.kind = Event::Kind::Dropped,
                              .column = column,
                              .row = static_cast<int>(cells.size() - 1),
                              .value = cells.back().value});
            cells.pop_back();
        }
    }
}

}  // namespace rules
