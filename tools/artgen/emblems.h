#pragma once

#include "tools/artgen/shape.h"

namespace artgen {

// Skin badges for the store buttons, each filling the given box.
Shape SunEmblem(Rect box);
Shape MoonEmblem(Rect box);
Shape BoltEmblem(Rect box);
Shape PencilEmblem(Rect box);
Shape IceLollyEmblem(Rect box);
Shape PlanetEmblem(Rect box);
Shape LeafEmblem(Rect box);

}  // namespace artgen
