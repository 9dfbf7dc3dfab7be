#include "app/sim_fast.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/fast_round.h"
#include "game/board/rules/BoardRules.h"
#include "game/board/rules/RoundSeeds.h"

namespace tumblorax {
namespace {

// A round gives up after this many frames, as Autoplay does.
constexpr long kMaxFramesPerRound = 30L * 60 * 60;

int PickColumn(const rules::Round& round, BotKind bot, rules::Random& random) {
    if (bot == BotKind::Random)
        return random.Range(0, rules::kColumns);
    std::vector<int> matching, shortest;
    size_t shortestLength = SIZE_MAX;
    for (int column = 0; column < rules::kColumns; ++column) {
        const rules::Column& cells = round.columns[static_cast<size_t>(column)];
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

int LargestBrick(const rules::Round& round) {
    int largest = 0;
    for (const rules::Column& cells : round.columns) {
        for (const rules::Cell& cell : cells)
            largest = std::max(largest, cell.value);
    }
    return largest;
}

}  // namespace

void AutoplayFast(GameScene& game, float frameStep, int rounds, int mode, BotKind bot,
                  uint64_t seed, const std::function<void(int round, const RoundResult&)>& report) {
    FastSettings settings = ReadFastSettings(game, frameStep, mode);
    rules::SeededRandom botRandom(seed);
    rules::RoundSeeds roundSeeds(seed);
    int lastColumn = -1;
    for (int roundNumber = 1; roundNumber <= rounds; ++roundNumber) {
        FastRound round(settings, roundSeeds.NextRoundSeed(), lastColumn);
        RoundResult result;
        FastPhase previous = round.State();
        int pressedColumn = -1;
        // The largest brick is looked at every frame, as Autoplay does; it is only counted
        // again after a frame that may have changed the board.
        bool boardChanged = true;
        int largest = 0;
        for (; result.frames < kMaxFramesPerRound; ++result.frames) {
            const FastPhase state = round.State();
            if (state == FastPhase::Over)
                break;
            if (state == FastPhase::Notice)
                round.CloseNotice();
            if (state == FastPhase::Handle && previous != FastPhase::Handle)
                result.merges += round.Round().mergesSinceShot;
            previous = state;
            int release = -1;
            if (pressedColumn >= 0) {
                release = pressedColumn;
                pressedColumn = -1;
                ++result.shots;
            } else if (WaitsForAShot(state)) {
                pressedColumn = PickColumn(round.Round(), bot, botRandom);
            }
            if (boardChanged)
                largest = LargestBrick(round.Round());
            result.largestBrick = std::max(result.largestBrick, largest);
            boardChanged = round.RunFrame(release);
        }
        result.score = round.Round().score;
        result.boardCoins = round.Round().roundCoins;
        lastColumn = round.Round().lastColumn;
        settings.tutorialComplete = true;
        report(roundNumber, result);
    }
}

}  // namespace tumblorax
