#pragma once

#include "engine/app/context.h"
#include "engine/base/random.h"
#include "game/board/rules/Random.h"

// The board rules draw from the run's one random source, which the merge particles and the
// screen shake draw from too: the rules' draws and theirs keep the order they have always had.
class SharedRandom final : public rules::Random {
  public:
    int Range(int minInclusive, int maxExclusive) override {
        return engine::Current().random->Range(minInclusive, maxExclusive);
    }
};
