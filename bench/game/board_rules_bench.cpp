// The board rules' own cost on the busy board of the game's frame benchmark: one shot that sets
// off a chain of six merges, resolved by the rules alone (every pass, no scene, no frames).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "game/round/BoardRules.h"

namespace {

// Column 2's 4 under a 4 sets off 4+4, 8+8, ... up to 256 (as in game_frame_bench.cpp).
const std::vector<std::vector<int>> kBusyBoard = {
    {8, 16, 8, 16, 8, 16, 8},  {512, 1024, 512, 1024, 512, 1024, 512},
    {128, 64, 32, 16, 8, 4},   {1024, 512, 1024, 512, 1024, 512, 1024},
    {16, 8, 16, 8, 16, 8, 16},
};
constexpr int kChainColumn = 2;
constexpr int kChainShot = 4;
constexpr int kChainPoints = 504;

rules::Round BusyRound() {
    rules::Round round;
    for (size_t column = 0; column < kBusyBoard.size(); ++column) {
        for (int value : kBusyBoard[column])
            round.columns[column].push_back({.value = value});
    }
    round.next = kChainShot;
    return round;
}

rules::Config GameConfig() {
    rules::Config config;
    config.combineValue = 6.0f;
    config.nextValues = {{2, 35}, {4, 30}, {8, 20}, {16, 10}, {32, 5}};
    return config;
}

// items_per_second is shots resolved per second.
void BM_RulesChainMerge(benchmark::State& state) {
    const rules::Config config = GameConfig();
    const rules::Round start = BusyRound();
    rules::SeededRandom random(7);
    rules::Events events;
    long points = 0;
    for (auto _ : state) {
        rules::Round round = start;
        events.clear();
        rules::Shoot(round, config, kChainColumn, random, events);
        rules::Settle(round, config, events);
        rules::FinishStable(round, config, random, events);
        benchmark::DoNotOptimize(events.data());
        points += round.score;
    }
    if (points != kChainPoints * static_cast<long>(state.iterations()))
        state.SkipWithError("the shot did not set off the whole chain");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RulesChainMerge)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
