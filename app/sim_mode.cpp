/*
 * Plays a series of bot rounds without a display and prints statistics about them. RunSimMode
 * creates the headless game, then has the rounds played either on the rules alone or through the
 * whole scene. Both ways hand each result to addRow, which collects the rows that the table and
 * the CSV file are made from once the playing is over. The scene run also lets the effects settle
 * after each round and compares the number of scene objects with the count the first round left.
 * That comparison feeds the exit code.
 */
#include "app/sim_mode.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/distribution.h"
#include "app/headless_game.h"
#include "app/sim_fast.h"
#include "engine/app/app.h"
#include "game/progress/GameDataManager.h"

namespace tumblorax {
namespace {

// Effects of a round (particles, pop-ups, coin flights) are gone within this many seconds.
constexpr float kSettleSeconds = 10.0f;
// Scene-object mismatches printed before the rest are only counted.
constexpr int kMismatchesShown = 10;

// addRow works out seconds and mergesPerShot once, so the table and the CSV file show the same
// figures.
struct RoundRow {
    RoundResult result;
    double seconds = 0;
    double mergesPerShot = 0;
};

// Runs frames until the scene is back to `level` objects beside the bricks, or the effects'
// time is up (all of it without a level); returns the count it ended on.
size_t Settle(engine::App& app, GameScene& game, std::optional<size_t> level) {
    // At 30 frames a second this comes to 300 frames.
    const long maxFrames = std::lround(kSettleSeconds * app.Clock().TargetFrameRate());
    size_t count = SceneObjectsBesideBricks(app.GetScene(), game);
    // An empty optional is unequal to every number, so without a level the loop runs its full
    // length. If the count already matches, no frame is run.
    for (long frame = 0; frame < maxFrames && count != level; ++frame) {
        app.RunFrame();
        count = SceneObjectsBesideBricks(app.GetScene(), game);
    }
    return count;
}

void PrintSpread(const char* name, const std::vector<double>& sample, int decimals) {
    const Spread s = SpreadOf(sample);
    // Each `*` takes its number of decimals from the argument before the figure. The widths 16 and
    // 12 match the header line in PrintTable and have to change together with it.
    std::printf("%-16s %12.*f %12.*f %12.*f\n", name, decimals, s.median, decimals, s.p10, decimals,
                s.p90);
}

void PrintTable(const std::vector<RoundRow>& rows) {
    std::vector<double> score, seconds, shots, largest, mergesPerShot, coins;
    for (const RoundRow& row : rows) {
        score.push_back(row.result.score);
        seconds.push_back(row.seconds);
        shots.push_back(row.result.shots);
        largest.push_back(row.result.largestBrick);
        mergesPerShot.push_back(row.mergesPerShot);
        coins.push_back(row.result.boardCoins);
    }
    std::printf("%-16s %12s %12s %12s\n", "", "median", "p10", "p90");
    PrintSpread("score", score, 0);
    PrintSpread("round seconds", seconds, 1);
    PrintSpread("shots", shots, 0);
    PrintSpread("largest brick", largest, 0);
    PrintSpread("merges per shot", mergesPerShot, 3);
    PrintSpread("board coins", coins, 0);
    std::printf("rounds reaching");
    for (const int brick : {2048, 4096, 8192}) {
        // The shares are cumulative: a round that reached 8192 counts for 2048 and 4096 too.
        // Largest bricks of 1024, 2048, 4096 and 8192 in four rounds print 75%, 50% and 25%.
        const auto reached = std::ranges::count_if(
            rows, [&](const RoundRow& row) { return row.result.largestBrick >= brick; });
        // Without rows the division would be 0 by 0, so 0.0 is printed instead.
        std::printf(" %d: %.1f%%", brick,
                    rows.empty() ? 0.0 : 100.0 * static_cast<double>(reached) / rows.size());
    }
    std::printf("\n");
    int decisions = 0;
    double decisionSeconds = 0;
    for (const RoundRow& row : rows) {
        decisions += row.result.decisions;
        decisionSeconds += row.result.decisionSeconds;
    }
    // The rate comes from the totals of all rounds, so long rounds weigh more than short ones.
    // Both totals are divisors below, hence the test on each.
    if (decisions > 0 && decisionSeconds > 0) {
        std::printf("bot decisions: %d, %.0f per second (%.2f us each)\n", decisions,
                    decisions / decisionSeconds, 1e6 * decisionSeconds / decisions);
    }
}

// A failed open or write leaves the stream in a failed state, so the one test at the end covers
// every step.
bool WriteCsv(const std::string& path, const std::vector<RoundRow>& rows) {
    std::ofstream out(path);
    out << "round,score,seconds,shots,largest_brick,merges,merges_per_shot,board_coins,frames\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const RoundRow& row = rows[i];
        char line[256];
        // The round number is the row's position plus one, which relies on addRow being called in
        // the order of play.
        std::snprintf(line, sizeof line, "%zu,%d,%.3f,%d,%d,%d,%.4f,%d,%ld\n", i + 1,
                      row.result.score, row.seconds, row.result.shots, row.result.largestBrick,
                      row.result.merges, row.mergesPerShot, row.result.boardCoins,
                      row.result.frames);
        out << line;
    }
    // Without the flush, an error such as a full disk could show up only in the destructor, after
    // the result has been returned.
    out.flush();
    return static_cast<bool>(out);
}

// The peak resident memory of this process so far, in KiB.
long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in KiB. It is a high-water mark that never falls, so two equal
    // readings mean that memory did not grow past the earlier peak in between.
    return usage.ru_maxrss;
}

}  // namespace

int RunSimMode(const Options& o) {
    std::string error;
    auto headless = HeadlessGame::Create(o.assetsDir, o.seed, error);
    if (headless == nullptr) {
        std::cerr << "tumblorax: " << error << "\n";
        return 1;
    }
    engine::App& app = headless->App();
    GameScene& game = headless->Game();
    // Any name other than these two selects the greedy bot.
    const BotKind bot = o.bot == "random"   ? BotKind::Random
                        : o.bot == "search" ? BotKind::Search
                                            : BotKind::Greedy;
    const std::string botName =
        bot == BotKind::Search ? "search (depth " + std::to_string(o.searchDepth) + ")" : o.bot;
    std::printf("sim: mode %d, %d rounds, seed %llu, %s bot%s\n", o.gameMode, o.rounds,
                static_cast<unsigned long long>(o.seed), botName.c_str(),
                o.fast ? ", board rules only" : "");

    // Taken after the game has been created, so loading does not count towards the wall time.
    const auto wallStart = std::chrono::steady_clock::now();
    // Every round after the first starts from the game-over screen the one before it left:
    // once a round's effects have played out, the scene must be back to the level the first
    // round left (the load screen before it holds a different set of panels).
    std::optional<size_t> roundLevel;
    std::vector<RoundRow> rows;
    int mismatches = 0;
    double simulated = 0;
    // Memory must level off once the first rounds have warmed every pool and cache.
    constexpr int kWarmRounds = 100;
    long warmPeakKb = 0;
    // Called once for each finished round by either way of playing, with rounds counted from 1. At
    // 30 frames a second, 4500 frames make a row of 150 seconds.
    auto addRow = [&](int round, const RoundResult& result) {
        RoundRow row{result, 0, 0};
        row.seconds = static_cast<double>(result.frames) / app.Clock().TargetFrameRate();
        // A round can end before its first shot; it then gets 0 rather than a division by zero.
        row.mergesPerShot =
            result.shots > 0 ? static_cast<double>(result.merges) / result.shots : 0.0;
        rows.push_back(row);
        simulated += row.seconds;
        // The first reading is taken as round 100 is reported. A run of 100 rounds or fewer has
        // nothing to compare it with, so the memory line is left out below.
        if (round == kWarmRounds)
            warmPeakKb = PeakResidentKb();
    };
    bool played = true;
    if (o.fast) {
        // The rules-only run still needs the game created above: the frame rate comes from its
        // clock, and the first round is a tutorial when Course() is false.
        AutoplayFast(!GameDataManager::Instance()->Course(),
                     1.0f / static_cast<float>(app.Clock().TargetFrameRate()), o.rounds, o.gameMode,
                     bot, o.seed, addRow, o.searchDepth);
    } else {
        played = Autoplay(app, game, o.rounds, o.gameMode, bot, o.seed,
                          [&](int round, const RoundResult& result) {
                              addRow(round, result);
                              // The row is already stored, so the settling frames do not lengthen
                              // the round. The first call has no level and waits the full time;
                              // its count becomes the level, and later calls return as soon as
                              // they match it.
                              const size_t level = Settle(app, game, roundLevel);
                              if (!roundLevel)
                                  roundLevel = level;
                              else if (level != *roundLevel && ++mismatches <= kMismatchesShown) {
                                  std::fprintf(stderr,
                                               "sim: after round %d the scene holds %zu objects "
                                               "beside the bricks, %zu after the first round\n",
                                               round, level, *roundLevel);
                              }
                          });
        // Takes the place of the sum of round lengths, so that the frames spent settling are part
        // of the simulated time, as they are of the wall time.
        simulated = app.Clock().Time();
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    PrintTable(rows);
    if (!o.fast) {
        std::printf(
            "scene objects beside the bricks: %zu after the first round; %d later rounds "
            "left a different count\n",
            roundLevel.value_or(0), mismatches);
    }
    if (o.rounds > kWarmRounds) {
        std::printf("peak memory: %ld KiB after round %d, %ld KiB after round %d\n", warmPeakKb,
                    kWarmRounds, PeakResidentKb(), o.rounds);
    }
    std::printf("simulated %.1f s in %.3f s of wall time: %.0f simulated seconds per second\n",
                simulated, wallSeconds, wallSeconds > 0 ? simulated / wallSeconds : 0.0);
    // stdout may be buffered while stderr is not; flushing first keeps the report ahead of the
    // messages below when both go to the same place.
    std::fflush(stdout);
    // Tested before the other failures, so a run that also had mismatches or stopped early still
    // returns 2 here.
    if (!o.csvPath.empty() && !WriteCsv(o.csvPath, rows)) {
        std::cerr << "tumblorax: cannot write " << o.csvPath << "\n";
        return 2;
    }
    if (!played) {
        std::cerr << "tumblorax: sim stopped: a round could not be started\n";
        return 1;
    }
    // The rules-only run never raises mismatches, so it ends with 0 here.
    return mismatches == 0 ? 0 : 1;
}

}  // namespace tumblorax
