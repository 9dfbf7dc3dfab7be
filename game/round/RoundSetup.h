#pragma once

#include <vector>

#include "game/round/Round.h"

// What the round's settings table holds (the packaged "Json/BoardSettings"; members it lacks
// keep these values, which are also the game's when the table is missing).
struct RoundTable {
    struct NextValueRow {
        int Value = 0;
        int Per = 0;
        template <class V>
        void Visit(V& v) {
            v("Value", Value);
            v("Per", Per);
        }
    };
    int MaxValue = 8192;
    int MaxValueScore = 10000;
    // Seconds of a brick's slide (shot, merge, close-up) and of the coin's slide.
    float BrickTime = 0.5f;
    float CoinTime = 1.0f;
    int GiveMoneyForCombineTimes = 15;
    std::vector<NextValueRow> ValueList{{2, 35}, {4, 30}, {8, 20}, {16, 10}, {32, 5}};

    template <class V>
    void Visit(V& v) {
        v("MaxValue", MaxValue);
        v("MaxValueScore", MaxValueScore);
        v("BrickTime", BrickTime);
        v("CoinTime", CoinTime);
        v("GiveMoneyForCombineTimes", GiveMoneyForCombineTimes);
        v("ValueList", ValueList);
    }
};

// The tuning of the two endless modes: the normal mode (0) and the hard one (1).
struct ModeTuning {
    static constexpr float kNormalDownSpeed = 2.4f;
    static constexpr float kHardDownSpeed = 2.7f;
    static constexpr float kNormalHitValue = 12.0f;
    static constexpr float kHardHitValue = 10.0f;
    static constexpr float kCombineValue = 6.0f;
};

// Seconds a brick takes to drop off the board; the continue's lift; the bonus clear's lift and
// its wait after the close-up.
inline constexpr float kBrickDropSeconds = 0.5f;
inline constexpr float kContinueLiftSeconds = 0.5f;
inline constexpr float kBonusLiftSeconds = 0.2f;
inline constexpr float kBonusSettleSeconds = 0.2f;
// The board content covers this share of the way to its descent every step.
inline constexpr float kDescentApproach = 0.3f;

// Everything a round is played with, fixed when it starts: the rules' settings of its mode,
// the length of a simulation step, and the times of what the round waits for (a brick's slide,
// the coin's slide, the continue's lift, the bonus clear's lift and settle), which a step
// counts as the scene's tweens and timed routines take them.
struct RoundSetup {
    rules::Config config;
    int mode = 0;
    // The round starts with the tutorial shot (the player has not completed it yet).
    bool tutorial = false;
    float stepSeconds = 1.0f / 30.0f;
    float brickSeconds = 0.5f;
    float coinSeconds = 1.0f;
    float continueLiftSeconds = kContinueLiftSeconds;
    float bonusLiftSeconds = kBonusLiftSeconds;
    float bonusSettleSeconds = kBonusSettleSeconds;
    // Seconds a brick takes to drop off the board (the continue's and the bonus clear's).
    float dropSeconds = kBrickDropSeconds;
    float descentApproach = kDescentApproach;

    // The setup of a round of `mode` (0 normal, 1 hard) from the settings table.
    static RoundSetup ForMode(const RoundTable& table, int mode, bool tutorial = false);
};

// The version of the round's rules and timings: a replay recorded under another version is not
// checked by this one.
inline constexpr int kRulesVersion = 3;
