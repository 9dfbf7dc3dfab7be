/*
 * Picks the program's run from its command line and returns that run's exit code. Everything but
 * the world command goes through ParseOptions, whose error is handled before the options are used.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/game_mode.h"
#include "app/options.h"
#include "app/ranking_mode.h"
#include "app/sim_mode.h"
#include "app/store_mode.h"
#include "app/verify_mode.h"
#include "app/world_mode.h"

int main(int argc, char** argv) {
    using tumblorax::Options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The world command takes its own arguments; ParseOptions would refuse the word as an unknown
    // option.
    if (!args.empty() && args[0] == "world")
        return tumblorax::RunWorldMode({args.begin() + 1, args.end()});
    const auto parsed = tumblorax::ParseOptions(args);
    if (parsed.error) {
        std::cerr << "tumblorax: " << *parsed.error << "\n" << tumblorax::UsageText();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << tumblorax::UsageText();
        return 0;
    }
    if (parsed.options.mode == Options::Mode::Store)
        return tumblorax::RunStoreMode(parsed.options);
    if (parsed.options.mode == Options::Mode::Ranking)
        return tumblorax::RunRankingMode(parsed.options);
    if (parsed.options.mode == Options::Mode::Verify)
        return tumblorax::RunVerifyMode(parsed.options);
    if (parsed.options.mode == Options::Mode::Sim)
        return tumblorax::RunSimMode(parsed.options);
    // Window, offscreen and headless runs end up here, and so does replay, which has no mode of
    // its own.
    return tumblorax::RunGameMode(parsed.options);
}
