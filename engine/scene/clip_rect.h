#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

// Draws its object's children only inside a rectangle of `size` canvas units centred on the
// object (unscaled and unturned), as a scroll view shows its content. Clips do not nest: a
// clip inside another replaces it for its children, and the whole canvas is drawn after it.
class ClipRect : public Copyable<ClipRect> {
  public:
    Vec2 size{100, 100};
};

}  // namespace engine
