/*
 * Builds a round's setup from the settings table and the fixed tuning of its mode; the step length
 * and the lift, settle and drop times keep RoundSetup's defaults.
 */
#include "game/round/RoundSetup.h"

RoundSetup RoundSetup::ForMode(const RoundTable& table, int mode, bool tutorial) {
    RoundSetup setup;
    // Any mode other than 1 gets the normal tuning, though setup.mode keeps the number given.
    const bool hard = mode == 1;
    setup.mode = mode;
    setup.tutorial = tutorial;
    setup.brickSeconds = table.BrickTime;
    setup.coinSeconds = table.CoinTime;
    rules::Config& config = setup.config;
    config.maxValue = table.MaxValue;
    config.maxValueScore = table.MaxValueScore;
    config.hitValue = hard ? ModeTuning::kHardHitValue : ModeTuning::kNormalHitValue;
    config.combineValue = ModeTuning::kCombineValue;
    config.coinAfterMerges = table.GiveMoneyForCombineTimes;
    config.speedLevels = hard;
    config.baseSpeed = hard ? ModeTuning::kHardDownSpeed : ModeTuning::kNormalDownSpeed;
    for (const RoundTable::NextValueRow& row : table.ValueList)
        config.nextValues.push_back({row.Value, row.Per});
    return setup;
}
