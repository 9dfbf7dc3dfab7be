#pragma once

#include <cstdint>
#include <functional>

#include "app/autoplay.h"

struct GameScene;

namespace tumblorax {

// `sim --fast`: plays rounds as Autoplay does, with the same bot, but on the board rules alone:
// no scene, no tweens, no frame loop. The frames of a round are counted as the game runs them
// (slides, the bonus clear's waits, the board's descent and its approach, the bottom-line test
// in every input frame), and each round draws from the streams of the round seed the game
// would give it: for a seed and a bot the rounds come out as the scene-based run plays them. The
// round's settings (value limit, push-backs of `mode`, next-value table, slide times, descent
// speed) are read once from the started `game`; `frameStep` is its fixed frame time.
void AutoplayFast(GameScene& game, float frameStep, int rounds, int mode, BotKind bot,
                  uint64_t seed, const std::function<void(int round, const RoundResult&)>& report);

}  // namespace tumblorax
