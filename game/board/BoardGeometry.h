#pragma once

#include "engine/base/math.h"

// Where things sit on the board, in canvas units of the board content (x right, y up). A
// column ("array") is 0-4 from the left, a row ("index") is 0 at the top of its column.
namespace BoardGeometry {

inline constexpr int kColumns = 5;
inline constexpr int kMiddleColumn = 2;
inline constexpr float kCellSize = 105.0f;
// The bottom line of the board: shots start on it and the round ends when a column reaches it.
inline constexpr float kBottomLine = -744.0f;
// The height at which the waiting brick sits, in its own parent's coordinates.
inline constexpr float kWaitingY = -470.0f;
// The input zones under the columns are this wide (a little narrower than a cell).
inline constexpr float kInputZoneWidth = 101.0f;

// The cell of (array, index).
inline engine::Vec3 CellPosition(int array, int index) {
    return {-210.0f + kCellSize * static_cast<float>(array),
            -57.0f - kCellSize * static_cast<float>(index), 0.0f};
}

// Where a brick shot into column `array` starts its flight.
inline engine::Vec3 SpawnPosition(int array) {
    return {kCellSize * static_cast<float>(array - kMiddleColumn), kBottomLine, 0.0f};
}

// Where the waiting brick sits under column `index`.
inline engine::Vec3 WaitingPosition(int index) {
    return {kCellSize * static_cast<float>(index - kMiddleColumn), kWaitingY, 0.0f};
}

// The column whose input zone holds canvas x: zones of 101 units centred on the middle column,
// each boundary belonging to the zone on its right; beyond the outer zones, the outer columns.
int ColumnAt(float x);

}  // namespace BoardGeometry
