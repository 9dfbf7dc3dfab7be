#pragma once

#include "app/options.h"

namespace tumblorax {

// Runs the game: in a window, offscreen (same frames, no display) or headless (no drawing, fixed
// time step), optionally on a play script, for a number of frames, or as an autoplay of rounds.
int RunGameMode(const Options& options);

}  // namespace tumblorax
