#pragma once

#include <cstdint>
#include <functional>

#include "app/autoplay.h"

namespace tumblorax {

// `sim --fast`: plays rounds as Autoplay does, with the same bot, on the round session alone:
// no scene, no tweens, no frame loop. Each round draws from the streams of the round seed the
// game would give it and is stepped as the game's frame loop steps it, so for a seed and a bot
// the rounds come out as the scene-based run plays them. The setup is read once from the
// packaged tables for `mode`; the first round is the tutorial one when `tutorial`; `frameStep`
// is the fixed frame time.
// The search bot looks `searchDepth` shots ahead.
void AutoplayFast(bool tutorial, float frameStep, int rounds, int mode, BotKind bot, uint64_t seed,
                  const std::function<void(int round, const RoundResult&)>& report,
                  int searchDepth = 2);

}  // namespace tumblorax
