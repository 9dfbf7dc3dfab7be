// A bot round on the board rules alone, frame by frame: a shot every few frames, its passes
// settled at once, the descent and the board's approach to it in every frame.
#include "tests/crosscheck/bot_round.h"

#include <cmath>

#include "game/round/BoardRules.h"
#include "game/round/RoundStreams.h"
#include "tests/crosscheck/bot.h"
#include "tests/crosscheck/digest.h"

namespace crosscheck {
namespace {

constexpr float kStepSeconds = 1.0f / 30.0f;
constexpr long kStepsPerShot = 12;
constexpr long kMaxSteps = 30L * 60 * 20;
// The board covers this share of the remaining distance to its descent every step.
constexpr float kDescentApproach = 0.3f;

// The game's settings of a mode (BoardSettings.json and the progress store's defaults).
rules::Config ConfigFor(int mode) {
    rules::Config config;
    config.hitValue = mode == 1 ? 10.0f : 12.0f;
    config.combineValue = 6.0f;
    config.speedLevels = mode == 1;
    config.baseSpeed = mode == 1 ? 2.7f : 2.4f;
    config.nextValues = {{2, 35}, {4, 30}, {8, 20}, {16, 10}, {32, 5}};
    return config;
}

void AddEvents(Digest& digest, const rules::Events& events) {
    for (const rules::Event& e : events) {
        digest.Add(static_cast<int>(e.kind));
        digest.Add(e.column);
        digest.Add(e.row);
        digest.Add(e.value);
        digest.Add(e.points);
        digest.Add(e.count);
        digest.Add(e.amount);
        digest.Add(static_cast<int>(e.direction));
        digest.Add(e.skipped);
    }
}

}  // namespace

RoundOutcome PlayBotRound(const RoundPlan& plan) {
    const rules::Config config = ConfigFor(plan.mode);
    rules::RoundStreams draws(plan.roundSeed);
    rules::SeededRandom bot(plan.botSeed);
    rules::Round round;
    round.speed = config.baseSpeed;
    round.next = rules::NextValue(round, config, draws.NextWaiting());
    float boardY = 0.0f;
    Digest digest;
    RoundOutcome outcome;
    bool over = false;
    for (; !over && outcome.steps < kMaxSteps; ++outcome.steps) {
        rules::Events events;
        if (outcome.steps % kStepsPerShot == 0) {
            rules::Shoot(round, config, PickColumn(round, bot), draws.NextWaiting(), events);
            ++outcome.shots;
            rules::PassEnd end;
            do {
                end = rules::RunPass(round, config, events);
                if (end == rules::PassEnd::BonusClear)
                    boardY = 0.0f;
            } while (end == rules::PassEnd::Slides || end == rules::PassEnd::BonusClear);
            if (end == rules::PassEnd::Stable) {
                over = rules::ReachesBottomLine(round, boardY);
                if (!over)
                    rules::FinishStable(round, config, draws.CoinColumns(), events);
            }
        }
        rules::Descend(round, kStepSeconds);
        const float target = -std::trunc(round.descent);
        boardY = boardY + (target - boardY) * kDescentApproach;
        over = over || rules::ReachesBottomLine(round, boardY);
        AddEvents(digest, events);
        digest.Add(round.descent);
        digest.Add(boardY);
    }
    digest.Add(round.score);
    outcome.score = round.score;
    outcome.digest = digest.Value();
    return outcome;
}

}  // namespace crosscheck
