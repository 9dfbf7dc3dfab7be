// The cost of one decision of the look-ahead search, on the boards of whole rounds it plays
// itself (the normal mode, the built-in round settings): for depths 1 to 3 without a budget,
// the median and p90 wall time and node expansions per decision; then depth 3 under BUDGET
// microseconds (default 2000), with the slowest decision and how many went over the budget.
// Depth 1 always finishes, so a budget below its cost is overrun by design; the figure shows
// by how much.
//   Usage: search_bench [ROUNDS [BUDGET_US]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/round/RoundSeeds.h"
#include "game/round/Search.h"

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// Boards the depth-2 search meets in `rounds` rounds of its own play, one in every `every`.
std::vector<RoundSession> Boards(const RoundSetup& setup, int rounds, int every) {
    std::vector<RoundSession> boards;
    rules::RoundSeeds seeds(7);
    SearchLimits limits;
    for (int round = 0; round < rounds; ++round) {
        RoundSession session(setup, seeds.NextRoundSeed());
        for (int shot = 0; !session.Ended() && !session.OfferOpen(); ++shot) {
            const SearchChoice choice = BestColumn(session, limits);
            if (choice.column < 0)
                break;
            if (shot % every == 0)
                boards.push_back(session);
            PlayShot(session, choice.column);
        }
    }
    return boards;
}

struct Cost {
    std::vector<double> micros;
    std::vector<double> expansions;
    int overBudget = 0;
};

Cost Measure(const std::vector<RoundSession>& boards, const SearchLimits& limits) {
    Cost cost;
    for (const RoundSession& board : boards) {
        const auto start = Clock::now();
        const SearchChoice choice = BestColumn(board, limits);
        const double micros =
            std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        cost.micros.push_back(micros);
        cost.expansions.push_back(static_cast<double>(choice.expansions));
        if (limits.budget.count() > 0 && micros > static_cast<double>(limits.budget.count()))
            ++cost.overBudget;
    }
    return cost;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const long budget = argc > 2 ? std::max(1L, std::atol(argv[2])) : 2000;
    const RoundSetup setup = RoundSetup::ForMode(RoundTable{}, 0);
    const std::vector<RoundSession> boards = Boards(setup, rounds, 10);
    std::printf("search_bench: %zu boards from %d rounds of the depth-2 search, normal mode\n",
                boards.size(), rounds);
    std::printf("%-22s %12s %12s %12s %14s\n", "", "median us", "p90 us", "max us", "expansions");
    for (int depth = 1; depth <= 3; ++depth) {
        SearchLimits limits;
        limits.depth = depth;
        const Cost cost = Measure(boards, limits);
        std::printf("depth %d, no budget     %12.1f %12.1f %12.1f %14.0f\n", depth,
                    Percentile(cost.micros, 0.5), Percentile(cost.micros, 0.9),
                    Percentile(cost.micros, 1.0), Percentile(cost.expansions, 0.5));
    }
    SearchLimits bounded;
    bounded.depth = 3;
    bounded.budget = std::chrono::microseconds(budget);
    const Cost cost = Measure(boards, bounded);
    std::printf("depth 3, budget %5ld  %12.1f %12.1f %12.1f %14.0f\n", budget,
                Percentile(cost.micros, 0.5), Percentile(cost.micros, 0.9),
                Percentile(cost.micros, 1.0), Percentile(cost.expansions, 0.5));
    std::printf("over the budget: %d of %zu decisions\n", cost.overBudget, boards.size());
    return 0;
}
