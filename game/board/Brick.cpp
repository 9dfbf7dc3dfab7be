/*
 * Carries out one brick's changes of value, picture and place. A slide or pulse calls
 * SetMoving(true), starts a tween and calls SetMoving(false) when it completes, so the counter
 * shared with the board falls back to zero once its bricks are still; GamePlayManager::Tween waits
 * for that before the next merge pass. Changes of value end in RefreshLook, which sets size and
 * sprite and needs m_Image.
 */
#include "game/board/Brick.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/app/context.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_runner.h"
#include "game/board/BoardGeometry.h"
#include "game/core/debug_manager.h"
#include "game/progress/GameDataManager.h"
#include "game/skins/ConfigeManager.h"

namespace {

constexpr float kNormalSize = 101.0f;
constexpr float kNeonSize = 120.0f;
// A merge pulse swells the brick up to the edge of its neighbours' faces, not over them.
constexpr float kPulseScale = 1.08f;
constexpr int kDropRows = 7;

}  // namespace

void Brick::OnCopied(const engine::CopyMap& map) {
    m_Image = map.Remap(m_Image);
    // A copy counts in only where the board puts it.
    m_MovingBricks = nullptr;
}

void Brick::Init(int array, int index, int number, int maxvalue) {
    m_Array = array;
    m_Index = index;
    m_Number = number;
    RefreshLook(maxvalue);
}

void Brick::RefreshNumber(int number, int maxvalue) {
    m_Number = number;
    RefreshLook(maxvalue);
}

void Brick::RefreshNumber(int maxvalue) {
    // The factor is a float power of two truncated to int; a product beyond int (only a board
    // crafted outside the game gets there) is held at the largest int, far over any limit.
    const double factor = std::trunc(std::pow(2.0f, static_cast<float>(m_Count)));
    // With m_Number 4 and m_Count 2 the factor is 4 and the product 16. The product is formed in
    // double because an int multiplication could overflow before the limits are tested.
    const double product = static_cast<double>(m_Number) * factor;
    m_Number = product >= static_cast<double>(INT_MAX)   ? INT_MAX
               : product <= static_cast<double>(INT_MIN) ? INT_MIN
                                                         : static_cast<int>(product);
    // The count is spent here, so a second refresh multiplies by 1 and leaves the value alone.
    m_Count = 0;
    RefreshLook(maxvalue);
}

void Brick::RefreshLook(int maxvalue) {
    if (m_Image == nullptr) {
        DebugManager::Instance()->LogError("Brick has no image");
        return;
    }
    m_Image->raycastTarget = false;
    UpdateSize();
    // Only the picture changes over the limit: m_Number keeps its value.
    m_Image->sprite =
        ConfigeManager::Instance()->GetValueIcon(m_Number <= maxvalue ? m_Number : -1);
}

float Brick::Side() {
    return GameDataManager::Instance()->UseSkinType() == SkinType::NEON ? kNeonSize : kNormalSize;
}

void Brick::UpdateSize() {
    if (m_Image == nullptr)
        return;
    m_Image->size = {Side(), Side()};
}

void Brick::SetMoving(bool moving) {
    // Calls that change nothing stop here, so one brick adds at most 1 to the counter however many
    // tweens are started on it.
    if (moving == m_Tween)
        return;
    m_Tween = moving;
    if (m_MovingBricks != nullptr)
        *m_MovingBricks += moving ? 1 : -1;
}

// Carries a running tween's 1 from the old counter to the new one. After a null, the tween's
// completion only clears m_Tween.
void Brick::CountMovingIn(int* movingBricks) {
    if (m_Tween && m_MovingBricks != nullptr)
        *m_MovingBricks -= 1;
    m_MovingBricks = movingBricks;
    if (m_Tween && m_MovingBricks != nullptr)
        *m_MovingBricks += 1;
}

void Brick::MoveDir(engine::Vec3 dir, float time, bool destory) {
    SetMoving(true);
    // Measured from where the brick stands now, not from its cell; m_Array and m_Index stay
    // unchanged.
    const engine::Vec3 target = Owner().LocalPosition() + dir * BoardGeometry::kCellSize;
    engine::Current().tweens->MoveLocal(Owner(), target, time).OnComplete([this, destory] {
        SetMoving(false);
        m_Destory = destory;
    });
}

void Brick::MoveTarget() {
    SetMoving(true);
    engine::Current()
        .tweens->MoveLocal(Owner(), BoardGeometry::CellPosition(m_Array, m_Index), m_Time)
        .OnComplete([this] { SetMoving(false); });
}

// The merged brick swells and settles back within the brick time.
void Brick::ShowCombine() {
    SetMoving(true);
    engine::TweenRunner& tweens = *engine::Current().tweens;
    const float half = m_Time / 2;
    tweens.Sequence(Owner())
        .Append(tweens.ScaleLocal(Owner(), kPulseScale, half).SetEase(engine::Ease::OutQuad))
        .Append(tweens.ScaleLocal(Owner(), 1, half).SetEase(engine::Ease::InQuad))
        .OnComplete([this] {
            Owner().SetLocalScale({1, 1, 1});
            SetMoving(false);
        });
}

void Brick::MoveToCombine(int dir) {
    engine::Vec3 step;
    switch (dir) {
        case 1:
            step = {-1, 0, 0};
            break;
        case 2:
            step = {1, 0, 0};
            break;
        case 3:
            step = {0, 1, 0};
            break;  // towards row index - 1
        case 4:
            step = {0, -1, 0};
            break;  // towards row index + 1
        default:
            DebugManager::Instance()->LogError("Bricks.MoveToCombine dir error,value =" +
                                               std::to_string(dir));
            // Leaves before MoveDir, so m_Tween and the counter are untouched.
            return;
    }
    MoveDir(step, m_Time, true);
}

void Brick::MoveToDeep(float delay) {
    SetMoving(true);
    // Moved before the target is worked out: a brick in row 2 heads for the cell of row 9.
    m_Index += kDropRows;
    engine::Current()
        .tweens->MoveLocal(Owner(), BoardGeometry::CellPosition(m_Array, m_Index), kDropSeconds)
        .SetDelay(delay)
        .OnComplete([this] {
            // Counted out before Destroy, or the brick would leave its 1 in a counter it still
            // adds to.
            SetMoving(false);
            Owner().GetScene().Destroy(Owner());
        });
}
