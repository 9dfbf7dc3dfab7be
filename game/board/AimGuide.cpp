/*
 * Places two optional images for the current aim, a lane and a landing brick, by turning a board
 * cell into content coordinates. Show may be called again on each change of aim, since it resets
 * position and visibility every time.
 */
#include "game/board/AimGuide.h"

#include <utility>

#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "game/board/BoardGeometry.h"

void AimGuide::OnCopied(const engine::CopyMap& map) {
    // Points the copy at its own images instead of the original's.
    m_Lane = map.Remap(m_Lane);
    m_Landing = map.Remap(m_Landing);
}

void AimGuide::Show(int column, int row, float contentY,
                    std::shared_ptr<const engine::Sprite> brick) {
    engine::Vec3 landing = BoardGeometry::CellPosition(column, row);
    landing.y += contentY;
    if (m_Lane != nullptr) {
        // From the spawn line up to the landing cell's top edge; nothing when the column
        // already reaches the line.
        const float top = landing.y + BoardGeometry::kCellSize / 2;
        const float bottom = BoardGeometry::kBottomLine;
        // For row 3 at contentY 0 the top is -319.5, giving a height of 424.5; for row 8 it is
        // -844.5, below the line, giving 0.
        m_Lane->size.y = top > bottom ? top - bottom : 0;
        m_Lane->Owner().SetLocalPosition({landing.x, (top + bottom) / 2, 0});
        m_Lane->Owner().SetActive(top > bottom);
    }
    if (m_Landing != nullptr) {
        m_Landing->sprite = std::move(brick);
        m_Landing->Owner().SetLocalPosition(landing);
        m_Landing->Owner().SetActive(m_Landing->sprite != nullptr);
    }
}

void AimGuide::Hide() {
    for (engine::Image* image : {m_Lane, m_Landing}) {
        if (image != nullptr && image->Owner().ActiveSelf())
            image->Owner().SetActive(false);
    }
}
