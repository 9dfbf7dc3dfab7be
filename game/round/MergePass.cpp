// The merge pass: settles the previous pass's merges, then on a stable board finds equal
// neighbours, decides the survivors and starts the next merges.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <set>
#include <utility>

#include "game/round/BoardRules.h"
#include "game/round/Internal.h"

namespace rules {
namespace {

using Position = std::pair<int, int>;  // column, row

const Cell* CellAt(const Round& round, int column, int row) {
    if (column < 0 || column >= kColumns || row < 0)
        return nullptr;
    const Column& cells = round.columns[static_cast<size_t>(column)];
    return static_cast<size_t>(row) < cells.size() ? &cells[static_cast<size_t>(row)] : nullptr;
}

Cell& CellRef(Round& round, Position at) {
    return round.columns[static_cast<size_t>(at.first)][static_cast<size_t>(at.second)];
}

// A neighbour counts only when it exists, the brick is numbered and their values are equal.
bool SameValue(const Cell* neighbour, int value) {
    return neighbour != nullptr && value >= 1 && neighbour->value == value;
}

void PushBack(Round& round, Event::Kind kind, float amount, Events& events) {
    round.descent = std::max(0.0f, round.descent - amount);
    events.push_back({.kind = kind, .amount = amount});
}

void ApplyShotPushBack(Round& round, const Config& config, Events& events) {
    round.hit = false;
    PushBack(round, Event::Kind::ShotPushBack, config.hitValue, events);
    // A shot into the coin's column collects it, whatever row the coin is on.
    if (round.coin.shown && round.coin.column == round.lastColumn) {
        round.coin.shown = false;
        round.mergesSinceCoin = 0;
        round.roundCoins += 1;
        events.push_back({.kind = Event::Kind::CoinTaken, .column = round.coin.column});
    }
}

// value x 2^count, the power a float truncated to int; a product beyond int (only a board
// crafted outside the game gets there) is held at the largest int, far over any limit.
int ApplyCount(int value, int count) {
    const double factor = std::trunc(std::pow(2.0f, static_cast<float>(count)));
    const double product = static_cast<double>(value) * factor;
    return product >= static_cast<double>(INT_MAX)   ? INT_MAX
           : product <= static_cast<double>(INT_MIN) ? INT_MIN
                                                     : static_cast<int>(product);
}

// Removes the bricks that slid into a partner and doubles the survivors, scoring each; the
// columns that lost bricks close up. True when any brick was removed.
bool SettleMerges(Round& round, const Config& config, Events& events) {
    bool removedAny = false;
    for (int column = 0; column < kColumns; ++column) {
        Column& cells = round.columns[static_cast<size_t>(column)];
        bool removed = false;
        for (size_t i = cells.size(); i-- > 0;) {
            const int row = static_cast<int>(i);
            if (cells[i].removing) {
                cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
                events.push_back({.kind = Event::Kind::Removed, .column = column, .row = row});
                removed = true;
                continue;
            }
            Cell& cell = cells[i];
            const int old = cell.value;
            cell.value = ApplyCount(cell.value, cell.count);
            cell.count = 0;
            if (cell.value <= old)
                continue;
            const int points = cell.value > config.maxValue ? config.maxValueScore : cell.value;
            round.score += points;
            events.push_back({.kind = Event::Kind::Merged,
                              .column = column,
                              .row = row,
                              .value = cell.value,
                              .points = points});
            PushBack(round, Event::Kind::PushBack,
                     std::log2(static_cast<float>(cell.value)) * config.combineValue, events);
        }
        if (removed) {
            removedAny = true;
            CloseUp(column, cells, events);
        }
    }
    return removedAny;
}

void MoveCoinAfterRemoval(Round& round, Events& events) {
    Coin& coin = round.coin;
    if (!coin.shown || coin.sliding)
        return;
    coin.row = static_cast<int>(round.columns[static_cast<size_t>(coin.column)].size());
    coin.sliding = true;
    events.push_back({.kind = Event::Kind::CoinMoved, .column = coin.column, .row = coin.row});
}

// Keeps the largest value on the board; a brick over the value limit becomes a -1 brick and
// ends the scan of its column. True when one did.
bool ScanLargestValue(Round& round, const Config& config, Events& events) {
    bool overLimit = false;
    round.largest = 0;
    for (int column = 0; column < kColumns; ++column) {
        Column& cells = round.columns[static_cast<size_t>(column)];
        for (size_t row = 0; row < cells.size(); ++row) {
            round.largest = std::max(round.largest, cells[row].value);
            if (cells[row].value > config.maxValue) {
                cells[row].value = -1;
                overLimit = true;
                events.push_back({.kind = Event::Kind::OverLimit,
                                  .column = column,
                                  .row = static_cast<int>(row)});
                break;
            }
        }
    }
    return overLimit;
}

// The merge candidates in the order found, each with its count of equal neighbours.
std::vector<Position> FindCandidates(Round& round) {
    std::vector<Position> candidates;
    for (int column = 0; column < kColumns; ++column) {
        Column& cells = round.columns[static_cast<size_t>(column)];
        for (size_t i = 0; i < cells.size(); ++i) {
            const int value = cells[i].value;
            if (value < 1)
                continue;
            const int row = static_cast<int>(i);
            const int count = SameValue(CellAt(round, column, row + 1), value) +
                              SameValue(CellAt(round, column, row - 1), value) +
                              SameValue(CellAt(round, column - 1, row), value) +
                              SameValue(CellAt(round, column + 1, row), value);
            if (count >= 1) {
                candidates.emplace_back(column, row);
                cells[i].count = count;
            }
        }
    }
    return candidates;
}

// Chain counting: adds to the survivor's count one for every further candidate of its value
// linked to it through candidates with counts of at least 2. Each candidate adds at most once
// to one walk, so rings of equal bricks end.
class ChainWalk {
  public:
    ChainWalk(Round& round, const std::vector<Position>& candidates, Position survivor)
        : round_(round), candidates_(candidates), survivor_(survivor), counted_{survivor} {}

    void Walk(Position self, const Position* ignore) {
        const int value = CellRef(round_, self).value;
        for (const Position& candidate : candidates_) {
            if (candidate == self || (ignore != nullptr && candidate == *ignore))
                continue;
            const Cell& cell = CellRef(round_, candidate);
            if (cell.count < 2 || cell.value != value || cell.value < 1)
                continue;
            const int dx = std::abs(candidate.first - self.first);
            const int dy = std::abs(candidate.second - self.second);
            if (dx + dy != 1)
                continue;
            if (!counted_.insert(candidate).second)
                continue;
            CellRef(round_, survivor_).count += 1;
            Walk(candidate, &self);
        }
    }

  private:
    Round& round_;
    const std::vector<Position>& candidates_;
    Position survivor_;
    std::set<Position> counted_;
};

// A brick survives with more partners than its strongest neighbour; on a tie the upper of two
// vertical partners survives, and of two horizontal ones the one on the side of the last shot
// (the left one before any shot).
bool IsSurvivor(int column, int count, int best, Direction dir, int lastColumn) {
    if (count > best)
        return true;
    if (count < best)
        return false;
    return dir == Direction::Down || (dir == Direction::Right && column >= lastColumn) ||
           (dir == Direction::Left && column <= lastColumn);
}

// Every brick either survives (absorbing its partners), slides into its strongest equal
// neighbour, or stays out of the merges. Counts are those found, except that chain counting
// raises a survivor's own count, which bricks decided later see.
void DecideBricks(Round& round, const std::vector<Position>& candidates, Events& events) {
    for (int column = 0; column < kColumns; ++column) {
        const size_t rows = round.columns[static_cast<size_t>(column)].size();
        for (size_t i = 0; i < rows; ++i) {
            const int row = static_cast<int>(i);
            const Cell& self = round.columns[static_cast<size_t>(column)][i];
            const int value = self.value;
            int best = 0;
            Direction dir{};
            bool found = false;
            auto consider = [&](const Cell* neighbour, Direction towards) {
                if (!SameValue(neighbour, value))
                    return;
                const int count = std::max(0, neighbour->count);
                best = std::max(best, count);
                if (count >= best) {
                    dir = towards;
                    found = true;
                }
            };
            if (const Cell* left = CellAt(round, column - 1, row); SameValue(left, value)) {
                dir = Direction::Left;
                found = true;
                best = std::max(0, left->count);
            }
            consider(CellAt(round, column + 1, row), Direction::Right);
            consider(CellAt(round, column, row + 1), Direction::Down);
            if (row > 0)
                consider(CellAt(round, column, row - 1), Direction::Up);

            const int count = self.count;
            if (count == 0 && best == 0)
                continue;
            if (IsSurvivor(column, count, best, dir, round.lastColumn)) {
                if (best >= 2)
                    ChainWalk(round, candidates, {column, row}).Walk({column, row}, nullptr);
                events.push_back({.kind = Event::Kind::Survives,
                                  .column = column,
                                  .row = row,
                                  .value = value,
                                  .count = self.count});
                round.mergesSinceShot += 1;
                round.mergesSinceCoin += 1;
            } else if (found) {
                round.columns[static_cast<size_t>(column)][i].removing = true;
                events.push_back(
                    {.kind = Event::Kind::Slides, .column = column, .row = row, .direction = dir});
            }
        }
    }
}

}  // namespace

PassEnd RunPass(Round& round, const Config& config, Events& events) {
    if (round.hit)
        ApplyShotPushBack(round, config, events);
    if (SettleMerges(round, config, events)) {
        MoveCoinAfterRemoval(round, events);
        return PassEnd::Slides;
    }
    const bool overLimit = ScanLargestValue(round, config, events);
    RaiseSpeed(round, config, events);
    if (overLimit) {
        BonusClear(round, events);
        return PassEnd::BonusClear;
    }
    const std::vector<Position> candidates = FindCandidates(round);
    if (candidates.empty()) {
        events.push_back({.kind = Event::Kind::Stable, .value = round.largest});
        return PassEnd::Stable;
    }
    DecideBricks(round, candidates, events);
    events.push_back({.kind = Event::Kind::Shake});
    return NoticeIfDue(round, events) ? PassEnd::Paused : PassEnd::Slides;
}

PassEnd Settle(Round& round, const Config& config, Events& events) {
    while (true) {
        const PassEnd end = RunPass(round, config, events);
        if (end == PassEnd::Stable || end == PassEnd::Paused)
            return end;
    }
}

}  // namespace rules
