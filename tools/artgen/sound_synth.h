#pragma once

#include <vector>

namespace artgen {

// Short mono clips as samples in -1..1 at kSampleRate.

// A brick landing: a soft low thump with a little click.
std::vector<float> SynthHit();
// A coin: two bright bell notes, the second a fourth higher.
std::vector<float> SynthCoin();
// The merge sound for the `step`-th merge in a chain (0 = first), on a rising major pentatonic
// scale: each step sounds higher than the one before.
std::vector<float> SynthMerge(int step);

}  // namespace artgen
