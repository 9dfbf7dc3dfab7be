#pragma once

#include "app/options.h"

namespace tumblorax {

// `tumblorax verify`: checks rounds on the round session alone, without the scene, and prints one
// JSON line per round: {"id":..,"verified":..,"score":..,"steps":..,"reason":".."}. With
// --data-dir (and --id) the rounds of the save's record book, read without a lock; with FILE one
// round exported by `tumblorax ranking --export ID`. Exits 0 when every round checked is
// verified, 1 when one is not or nothing could be read.
int RunVerifyMode(const Options& options);

}  // namespace tumblorax
