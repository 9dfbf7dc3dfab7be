#include "game/board/BottomLineWarning.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "game/board/BoardGeometry.h"
#include "game/board/Brick.h"

void BottomLineWarning::OnCopied(const engine::CopyMap& map) {
    m_Line = map.Remap(m_Line);
    m_Bricks = map.Remap(m_Bricks);
}

namespace {

// Where the brick stands on the board: a brick on its way (a shot flying up from under the line,
// a close-up sliding down) counts at the cell it goes to, so a shot does not set the line off.
float RestingY(const Brick& brick) {
    const engine::SceneObject* parent = brick.Owner().Parent();
    if (!brick.m_Tween || parent == nullptr)
        return brick.Owner().WorldPosition().y;
    return parent->WorldPosition().y + BoardGeometry::CellPosition(brick.m_Array, brick.m_Index).y;
}

}  // namespace

float BottomLineWarning::Closeness() const {
    if (m_Line == nullptr || m_Bricks == nullptr || m_WarnDistance <= 0)
        return 0;
    std::vector<Brick*> bricks;
    m_Bricks->GetComponentsInChildren(bricks);
    const float line = m_Line->Owner().WorldPosition().y;
    float nearest = m_WarnDistance;
    for (const Brick* brick : bricks)
        nearest = std::min(nearest, RestingY(*brick) - m_BrickHalf - line);
    return std::clamp(1 - nearest / m_WarnDistance, 0.0f, 1.0f);
}

void BottomLineWarning::Update(float deltaTime) {
    if (m_Line == nullptr)
        return;
    const float closeness = Closeness();
    // Resetting the clock starts each warning at the same point of the beat.
    clock_ = closeness > 0 ? clock_ + deltaTime : 0;
    constexpr float kTwoPi = 6.2831853f;
    const float beat = 0.5f + 0.5f * std::sin(clock_ * m_BeatsPerSecond * kTwoPi);
    m_Line->color.a = m_RestAlpha + (1 - m_RestAlpha) * closeness * (0.5f + 0.5f * beat);
    const float thickness = 1 + 0.8f * closeness * beat;
    m_Line->Owner().SetLocalScale({1, thickness, 1});
}
