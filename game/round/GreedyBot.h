#pragma once

#include <climits>
#include <cstddef>
#include <vector>

#include "game/round/Random.h"
#include "game/round/Round.h"

namespace rules {

// The greedy bot: a column whose lowest brick equals the waiting value, else the shortest
// column; ties broken by the bot's own draws, so the round's draws stay those of a player.
inline int GreedyColumn(const Round& round, Random& random) {
    std::vector<int> matching, shortest;
    size_t shortestLength = SIZE_MAX;
    for (int column = 0; column < kColumns; ++column) {
        const Column& cells = round.columns[static_cast<size_t>(column)];
        if (!cells.empty() && cells.back().value == round.next)
            matching.push_back(column);
        if (cells.size() < shortestLength) {
            shortestLength = cells.size();
            shortest.clear();
        }
        if (cells.size() == shortestLength)
            shortest.push_back(column);
    }
    const auto& choices = matching.empty() ? shortest : matching;
    return choices[static_cast<size_t>(random.Range(0, static_cast<int>(choices.size())))];
}

}  // namespace rules
