#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/records/ChallengeCode.h"

namespace tumblorax {

// The command line of the game executable.
//   tumblorax [--offscreen] [--headless] [--data-dir DIR] [--assets DIR] [--seed N] [--lang CODE]
//             [--script FILE] [--frames N] [--dump-state] [--screenshot OUT.png]
//             [--display-rate HZ] [--debug]
//             [--autoplay [--rounds N] [--mode M] [--fast]] [--challenge CODE]
//             [--daily [--mode M]] [--board URL]
//   tumblorax store [--data-dir DIR] list | get KEY | set KEY TYPE VALUE | delete KEY | clear
//   tumblorax sim [--mode M] [--rounds N] [--seed S] [--bot random|greedy|search]
//                 [--depth N] [--csv FILE] [--fast]
//   tumblorax ranking [--data-dir DIR] [--mode M] [--export ID]
//   tumblorax verify [--data-dir DIR] [--id ID] | verify FILE
//   tumblorax replay [--data-dir DIR] --id ID [--headless | --offscreen] [--dump-state]
//   tumblorax world top --board URL --mode M --period daily|weekly|all [--n N]
//   tumblorax world submit --data-dir DIR --board URL
// The game modes: 0 normal, 1 hard, 2 levels.
inline constexpr int kLastGameMode = 2;
// The deepest look-ahead `sim --bot search` accepts (each level costs about 25 times the last).
inline constexpr int kMaxSearchDepth = 4;

struct Options {
    enum class Mode { Window, Offscreen, Headless, Store, Sim, Ranking, Verify };
    Mode mode = Mode::Window;
    // replay, verify --id and ranking --export: the id of the ranked round (0: none).
    int replayId = 0;
    // verify FILE: a round exported by ranking --export.
    std::string verifyFile;
    bool modeGiven = false;
    std::string dataDir;
    std::string assetsDir;
    // The run's seed; a window game started without --seed plays from a fresh one.
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string language;
    std::string scriptPath;
    long frames = -1;
    // --offscreen: frames timed as a display of this many frames a second times them, each
    // drawn between the last two steps as in a window (0: one frame per step, each step's own
    // picture).
    int displayRate = 0;
    bool dumpState = false;
    std::string screenshotPath;
    bool debug = false;
    bool autoplay = false;
    int rounds = 1;
    int gameMode = 0;
    // --challenge: the first round plays the challenge's mode and seed.
    std::optional<records::Challenge> challenge;
    // --daily: the first round is today's daily round of --mode (UTC day).
    bool daily = false;
    // --board: the world board's address, kept in the save as the board to send rounds to.
    std::string board;
    std::vector<std::string> storeArgs;
    bool help = false;
    std::string bot = "greedy";  // sim: random | greedy | search
    int searchDepth = 2;         // sim --bot search: shots looked ahead
    std::string csvPath;         // sim: one row per round
    bool fast = false;           // sim and --autoplay: the round session alone, without the scene
};

struct ParsedOptions {
    Options options;
    std::optional<std::string> error;  // a usage problem, to print with the usage text
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace tumblorax
