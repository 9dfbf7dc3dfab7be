// Plays bot rounds on the round code alone and prints a digest of each and of all: builds of the
// same sources for different processors must print the same lines. The slide times are the
// game's (the run script reads them from its settings table; the driver has no JSON reader).
//   Usage: round_digest [--rounds N] [--seed S] [--brick-time SECONDS] [--coin-time SECONDS]
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/round/RoundSeeds.h"
#include "game/round/RoundStateText.h"
#include "tests/crosscheck/bot_round.h"

#ifdef __FAST_MATH__
#error "the round is built without fast-math: its results must not depend on the compiler"
#endif

namespace {

bool ParseCount(const char* text, uint64_t& out) {
    char* end = nullptr;
    out = std::strtoull(text, &end, 10);
    return end != text && *end == '\0';
}

bool ParseSeconds(const char* text, float& out) {
    char* end = nullptr;
    out = std::strtof(text, &end);
    return end != text && *end == '\0' && out > 0 && out < 60;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t rounds = 300;
    uint64_t seed = 1;
    RoundTable table;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--rounds") == 0 && hasValue && ParseCount(argv[i + 1], rounds)) {
            ++i;
        } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue &&
                   ParseCount(argv[i + 1], seed)) {
            ++i;
        } else if (std::strcmp(argv[i], "--brick-time") == 0 && hasValue &&
                   ParseSeconds(argv[i + 1], table.BrickTime)) {
            ++i;
        } else if (std::strcmp(argv[i], "--coin-time") == 0 && hasValue &&
                   ParseSeconds(argv[i + 1], table.CoinTime)) {
            ++i;
        } else {
            std::fprintf(stderr,
                         "usage: round_digest [--rounds N] [--seed S] [--brick-time "
                         "SECONDS] [--coin-time SECONDS]\n");
            return 2;
        }
    }
    rules::RoundSeeds roundSeeds(seed);
    DigestBuilder all;
    for (uint64_t n = 1; n <= rounds; ++n) {
        // Alternate the modes: the hard one raises its descent speed in levels.
        // The first round opens with the tutorial shot.
        const crosscheck::RoundPlan plan{.mode = static_cast<int>(n % 2),
                                         .tutorial = n == 1,
                                         .roundSeed = roundSeeds.NextRoundSeed(),
                                         .botSeed = seed * 1000003 + n};
        const crosscheck::RoundOutcome outcome = crosscheck::PlayBotRound(table, plan);
        std::printf("round %" PRIu64 " mode %d score %d shots %d steps %ld digest %016" PRIx64 "\n",
                    n, plan.mode, outcome.score, outcome.shots, outcome.steps, outcome.digest);
        all.Add(static_cast<int64_t>(outcome.digest));
    }
    std::printf("rounds %" PRIu64 " digest %016" PRIx64 "\n", rounds, all.Value());
    return 0;
}
