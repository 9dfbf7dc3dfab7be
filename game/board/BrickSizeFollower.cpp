/*
 * Reads Brick::Side every frame, so a skin change reaches the picture at the next update.
 */
#include "game/board/BrickSizeFollower.h"

#include "engine/scene/image.h"
#include "game/board/Brick.h"

void BrickSizeFollower::OnCopied(const engine::CopyMap& map) {
    m_Image = map.Remap(m_Image);
}

void BrickSizeFollower::Update(float /*deltaTime*/) {
    if (m_Image != nullptr)
        m_Image->size = {Brick::Side(), Brick::Side()};
}
