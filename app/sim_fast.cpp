/*
 * Plays whole rounds with a bot directly on RoundSession, one Step for each frame, and reports a
 * RoundResult after each round. A frame reads the session's state, builds the input from it and
 * steps; the events that come back decide whether the board is scanned again and whether a notice
 * has to be closed on the next frame. The round seeds and the bot's draws come from two generators
 * started from the same seed. The bot's generator runs on from round to round, so its choices
 * depend on the rounds played before.
 */
#include "app/sim_fast.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/round/GreedyBot.h"
#include "game/round/RoundSeeds.h"
#include "game/round/RoundSession.h"
#include "game/round/RoundTables.h"
#include "game/round/Search.h"

namespace tumblorax {
namespace {

// A round gives up after this many frames, as Autoplay does.
constexpr long kMaxFramesPerRound = 30L * 60 * 60;

// Search never gets here, as AutoplayFast handles it first; whatever is not Random plays greedy.
int PickColumn(const rules::Round& round, BotKind bot, rules::Random& random) {
    return bot == BotKind::Random ? random.Range(0, rules::kColumns)
                                  : rules::GreedyColumn(round, random);
}

// An empty board gives 0.
int LargestBrick(const rules::Round& round) {
    int largest = 0;
    for (const rules::Column& cells : round.columns) {
        for (const rules::Cell& cell : cells)
            largest = std::max(largest, cell.value);
    }
    return largest;
}

}  // namespace

void AutoplayFast(bool tutorial, float frameStep, int rounds, int mode, BotKind bot, uint64_t seed,
                  const std::function<void(int round, const RoundResult&)>& report,
                  int searchDepth) {
    SearchLimits search;
    search.depth = searchDepth;
    RoundSetup setup = RoundSetup::ForMode(LoadRoundTable(), mode, tutorial);
    setup.stepSeconds = frameStep;
    // The sessions share two constant setups that differ only in the tutorial flag. stepSeconds
    // has to be set before this first copy, or the first round would run with another step.
    auto firstSetup = std::make_shared<const RoundSetup>(setup);
    setup.tutorial = false;
    auto laterSetup = std::make_shared<const RoundSetup>(setup);
    rules::SeededRandom botRandom(seed);
    rules::RoundSeeds roundSeeds(seed);
    for (int roundNumber = 1; roundNumber <= rounds; ++roundNumber) {
        RoundSession session(roundNumber == 1 ? firstSetup : laterSetup,
                             roundSeeds.NextRoundSeed());
        RoundResult result;
        // Starting from the current phase means that a round which opens in Handle is not taken
        // for one that has just entered it.
        GameState previous = session.Phase();
        int pressedColumn = -1;
        bool noticeOpen = false;
        // The largest brick is looked at every frame, as Autoplay does; it is only counted
        // again after a frame that may have changed the board.
        bool boardChanged = true;
        int largest = 0;
        // The breaks skip the increment, so frames equals the number of Step calls, at most
        // 108000.
        for (; result.frames < kMaxFramesPerRound; ++result.frames) {
            if (session.Ended() || session.OfferOpen())
                break;
            const GameState state = session.Phase();
            const bool waits = session.WaitsForShot();
            TickInput input;
            // A big-number notice pauses the round; the bot reads it and plays on.
            if (noticeOpen)
                input.action = RoundAction::NoticeClosed;
            // Merges are added only on the frame that enters Handle; adding them while the phase
            // lasts would count the same shot again.
            if (state == GameState::Handle && previous != GameState::Handle)
                result.merges += session.Round().mergesSinceShot;
            previous = state;
            // A column picked on one frame is shot on the next, like a press and its release. No
            // new pick is made while one is pending. A round that ends between the two has one
            // decision more than shots.
            if (pressedColumn >= 0) {
                input.shot = pressedColumn;
                pressedColumn = -1;
                ++result.shots;
            } else if (waits) {
                // Only the choice is timed, not the step, so decisionSeconds measures the bot
                // alone.
                const auto start = std::chrono::steady_clock::now();
                pressedColumn = bot == BotKind::Search
                                    ? BestColumn(session, search).column
                                    : PickColumn(session.Round(), bot, botRandom);
                result.decisionSeconds +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                ++result.decisions;
            }
            if (boardChanged)
                largest = LargestBrick(session.Round());
            result.largestBrick = std::max(result.largestBrick, largest);
            const RoundEvents& events = session.Step(input);
            // Any event at all counts as a possible change; a frame without events keeps the last
            // figure and saves the scan.
            boardChanged = !events.empty();
            noticeOpen = std::ranges::any_of(
                events, [](const RoundEvent& e) { return e.kind == RoundEvent::Kind::NoticeDue; });
        }
        result.score = session.Round().score;
        result.boardCoins = session.Round().roundCoins;
        report(roundNumber, result);
    }
}

}  // namespace tumblorax
