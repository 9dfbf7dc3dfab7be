// The descent speed levels of the hard mode: a stable board's largest value raises the speed to
// its level, never lowers it, and a level jumped over is told apart.
#include <gtest/gtest.h>

#include <vector>

#include "game/round/BoardRules.h"

namespace {

struct SpeedCase {
    const char* name;
    std::vector<int> largestValues;  // one stable merge pass each
    float speed;
    std::vector<bool> notices;  // the skipped flag of each level raised
};

// One stable pass over a board whose only brick is `largest`; the skipped flags of the levels
// it raised are appended to `notices`.
void StablePassWithLargest(rules::Round& round, const rules::Config& config, int largest,
                           std::vector<bool>& notices) {
    round.columns = {};
    round.columns[0].push_back({.value = largest});
    rules::Events events;
    ASSERT_EQ(rules::RunPass(round, config, events), rules::PassEnd::Stable);
    for (const rules::Event& event : events) {
        if (event.kind != rules::Event::Kind::SpeedRaised)
            continue;
        EXPECT_FLOAT_EQ(event.amount, round.speed);
        notices.push_back(event.skipped);
    }
}

rules::Config HardMode() {
    rules::Config config;
    config.speedLevels = true;
    config.baseSpeed = 2.7f;
    return config;
}

TEST(SpeedLevels, RiseInTheHarderModeOnly) {
    const SpeedCase cases[] = {
        {"2048 then 4096", {1024, 2048, 2048, 4096}, 2.7f * 1.5f, {false, false}},
        {"straight to 4096", {4096}, 2.7f * 1.5f, {true}},
        {"8192 from the first level", {2048, 8192}, 2.7f * 1.8f, {false, true}},
        {"8192 from the second level", {4096, 8192}, 2.7f * 1.8f, {true, false}},
        {"never down", {4096, 2048, 512}, 2.7f * 1.5f, {true}},
    };
    const rules::Config config = HardMode();
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        rules::Round round;
        round.speed = config.baseSpeed;
        std::vector<bool> notices;
        for (int value : c.largestValues)
            StablePassWithLargest(round, config, value, notices);
        EXPECT_FLOAT_EQ(round.speed, c.speed);
        EXPECT_EQ(notices, c.notices);
    }
}

TEST(SpeedLevels, NoneInNormalAndLevelModes) {
    rules::Config config;
    config.speedLevels = false;
    config.baseSpeed = 2.4f;
    rules::Round round;
    round.speed = config.baseSpeed;
    std::vector<bool> notices;
    StablePassWithLargest(round, config, 8192, notices);
    EXPECT_FLOAT_EQ(round.speed, 2.4f);
    EXPECT_TRUE(notices.empty());
}

}  // namespace
