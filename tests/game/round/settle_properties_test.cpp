// Properties of a settled shot over random boards the game can rest on: whatever the board and
// the shot, settling leaves no equal neighbours, no pending merge, no value over the limit, a
// score raised by exactly the merges' points, and events that replay into the settled board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/round/BoardRules.h"

namespace {

struct PropertyCase {
    uint64_t seed;
    int maxValue;
    int boards;
};

// Low limits go over often and so reach the bonus clear; the game's own limit reaches long
// chains of large values.
const PropertyCase kCases[] = {
    {1, 32, 400},   {2, 32, 400},   {3, 64, 400},   {4, 128, 400},   {5, 256, 400},
    {6, 1024, 400}, {7, 8192, 400}, {8, 8192, 400}, {9, 16384, 400}, {10, 16, 400},
};

std::string Describe(const rules::Round& round) {
    std::ostringstream out;
    for (const rules::Column& column : round.columns) {
        out << "[";
        for (const rules::Cell& cell : column)
            out << " " << cell.value;
        out << " ]";
    }
    return out.str();
}

// A power of two from 2 up to `most`, small ones more likely, as the next-value table draws.
int RandomValue(std::mt19937_64& random, int most) {
    int value = 2;
    while (value < most && std::uniform_int_distribution<int>(0, 2)(random) == 0)
        value *= 2;
    return value;
}

// A board the game can rest on: contiguous columns of up to seven bricks, values up to the
// limit with a few -1 bricks, and no two equal neighbours.
rules::Round RandomStableRound(std::mt19937_64& random, int maxValue) {
    rules::Round round;
    for (int column = 0; column < rules::kColumns; ++column) {
        const int height = std::uniform_int_distribution<int>(0, 7)(random);
        rules::Column& cells = round.columns[static_cast<size_t>(column)];
        for (int row = 0; row < height; ++row) {
            const rules::Column* left =
                column > 0 ? &round.columns[static_cast<size_t>(column - 1)] : nullptr;
            int value = 0;
            do {
                value = std::uniform_int_distribution<int>(0, 15)(random) == 0
                            ? -1
                            : RandomValue(random, maxValue);
            } while (value > 0 && ((row > 0 && cells.back().value == value) ||
                                   (left != nullptr && static_cast<size_t>(row) < left->size() &&
                                    (*left)[static_cast<size_t>(row)].value == value)));
            cells.push_back({.value = value});
        }
    }
    round.score = std::uniform_int_distribution<int>(0, 5000)(random);
    round.descent = std::uniform_real_distribution<float>(0.0f, 300.0f)(random);
    round.lastColumn = std::uniform_int_distribution<int>(-1, 4)(random);
    round.mergesSinceCoin = std::uniform_int_distribution<int>(0, 20)(random);
    // Notices are a pause in the middle of a shot; these rounds have shown them all.
    round.noticeShown = 2;
    return round;
}

rules::Config ConfigFor(int maxValue) {
    rules::Config config;
    config.maxValue = maxValue;
    config.maxValueScore = 777;
    config.hitValue = 12.0f;
    config.combineValue = 3.0f;
    config.nextValues = {{2, 35}, {4, 30}, {8, 20}, {16, 10}, {32, 5}};
    return config;
}

// The starting board with the events applied one by one, as an adapter plays them.
std::vector<std::vector<int>> Replay(const rules::Round& start, const rules::Events& events) {
    std::vector<std::vector<int>> board(rules::kColumns);
    for (int column = 0; column < rules::kColumns; ++column) {
        for (const rules::Cell& cell : start.columns[static_cast<size_t>(column)])
            board[static_cast<size_t>(column)].push_back(cell.value);
    }
    for (const rules::Event& e : events) {
        std::vector<int>& column = board[static_cast<size_t>(e.column)];
        const auto at = column.begin() + e.row;
        switch (e.kind) {
            case rules::Event::Kind::Shot:
                EXPECT_EQ(static_cast<size_t>(e.row), column.size());
                column.push_back(e.value);
                break;
            case rules::Event::Kind::Removed:
            case rules::Event::Kind::Dropped:
                column.erase(at);
                break;
            case rules::Event::Kind::Merged:
                *at = e.value;
                break;
            case rules::Event::Kind::OverLimit:
                *at = -1;
                break;
            case rules::Event::Kind::Moved:
                EXPECT_EQ(*at, e.value);
                break;
            default:
                break;
        }
    }
    return board;
}

class SettleProperties : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(SettleProperties, ASettledShotLeavesALegalBoard) {
    const PropertyCase& c = GetParam();
    std::mt19937_64 random(c.seed);
    rules::SeededRandom draws(c.seed);
    const rules::Config config = ConfigFor(c.maxValue);
    for (int i = 0; i < c.boards && !HasFailure(); ++i) {
        rules::Round round = RandomStableRound(random, c.maxValue);
        round.next = RandomValue(random, c.maxValue);
        const rules::Round start = round;
        const int column = std::uniform_int_distribution<int>(0, rules::kColumns - 1)(random);
        SCOPED_TRACE("board " + Describe(start) + ", " + std::to_string(start.next) +
                     " shot into column " + std::to_string(column));

        rules::Events events;
        ASSERT_TRUE(rules::Shoot(round, config, column, draws, events));
        ASSERT_EQ(rules::Settle(round, config, events), rules::PassEnd::Stable);
        rules::FinishStable(round, config, draws, events);

        for (int a = 0; a < rules::kColumns; ++a) {
            const rules::Column& cells = round.columns[static_cast<size_t>(a)];
            for (size_t r = 0; r < cells.size(); ++r) {
                const rules::Cell& cell = cells[r];
                EXPECT_TRUE(cell.value == -1 || (cell.value >= 2 && cell.value <= c.maxValue))
                    << cell.value << " at column " << a << " row " << r;
                EXPECT_FALSE(cell.removing) << "column " << a << " row " << r;
                EXPECT_EQ(cell.count, 0) << "column " << a << " row " << r;
                if (cell.value == -1)
                    continue;
                if (r + 1 < cells.size()) {
                    EXPECT_NE(cells[r + 1].value, cell.value) << "column " << a << " row " << r;
                }
                if (a + 1 < rules::kColumns) {
                    const rules::Column& right = round.columns[static_cast<size_t>(a + 1)];
                    if (r < right.size()) {
                        EXPECT_NE(right[r].value, cell.value) << "column " << a << " row " << r;
                    }
                }
            }
        }

        int points = 0;
        float descent = start.descent;
        bool overLimit = false;
        for (const rules::Event& e : events) {
            if (e.kind == rules::Event::Kind::Merged) {
                points += e.points;
                EXPECT_EQ(e.points, e.value > c.maxValue ? config.maxValueScore : e.value);
            }
            if (e.kind == rules::Event::Kind::ShotPushBack ||
                e.kind == rules::Event::Kind::PushBack) {
                descent = std::max(0.0f, descent - e.amount);
            }
            if (e.kind == rules::Event::Kind::OverLimit) {
                overLimit = true;
                descent = 0.0f;
            }
        }
        EXPECT_EQ(round.score - start.score, points);
        EXPECT_EQ(round.descent, descent);
        EXPECT_GE(round.descent, 0.0f);
        if (overLimit) {
            // The bonus clear leaves only the -1 bricks, at the top of their columns.
            for (const rules::Column& cells : round.columns) {
                for (const rules::Cell& cell : cells)
                    EXPECT_EQ(cell.value, -1);
            }
        }

        std::vector<std::vector<int>> settled(rules::kColumns);
        for (int a = 0; a < rules::kColumns; ++a) {
            for (const rules::Cell& cell : round.columns[static_cast<size_t>(a)])
                settled[static_cast<size_t>(a)].push_back(cell.value);
        }
        EXPECT_EQ(Replay(start, events), settled);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, SettleProperties, ::testing::ValuesIn(kCases),
                         [](const auto& test) {
                             return "seed" + std::to_string(test.param.seed) + "limit" +
                                    std::to_string(test.param.maxValue);
                         });

}  // namespace
