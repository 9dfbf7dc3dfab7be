#pragma once

#include "app/options.h"

namespace tumblorax {

// `tumblorax ranking`: one JSON line per ranked round of the data directory's record book,
// mode by mode (or of --mode only), best first: rank, mode, score, largest, shots, seconds,
// date, id. With --export ID, the round's whole record as one JSON line instead, which
// `tumblorax verify FILE` checks anywhere. Exits 1 when the store or its records cannot be read
// (or the book holds no such round).
int RunRankingMode(const Options& options);

}  // namespace tumblorax
