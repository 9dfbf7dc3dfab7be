#include "game/board/BoardGeometry.h"

#include <algorithm>

namespace BoardGeometry {

int ColumnAt(float x) {
    // Far outside the board every x gives an outer column; clamping first keeps the conversion
    // to int defined. Both steps truncate towards zero, as the zones are defined.
    const float bounded = std::clamp(x, -10000.0f, 10000.0f);
    const int shifted = static_cast<int>(bounded + 2.5f * kInputZoneWidth);
    const int column = shifted / static_cast<int>(kInputZoneWidth);
    return std::clamp(column, 0, kColumns - 1);
}

}  // namespace BoardGeometry
