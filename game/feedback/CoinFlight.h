#pragma once

#include "engine/base/math.h"

namespace engine {
class SceneObject;
}

// The coin flight of a payout: every child i of `coinImages` is shown at the local point
// `start` at full size and, after 0.1 * i seconds, flies to the world point `target` in 1 second
// while shrinking to half (both InOutCubic). Each landing plays the coin sound and hides the
// coin back at `start`. Coins still flying from an earlier call are re-placed and sent again.
void FlyCoins(engine::SceneObject& coinImages, engine::Vec3 start, engine::Vec3 target);
