/*
 * Puts the waiting brick's object under a column and gives it the icon of its value, with
 * positions from BoardGeometry and sprites from ConfigeManager. Without an image, the index, value
 * and position are still kept up to date.
 */
#include "game/board/Next.h"

#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "game/board/BoardGeometry.h"
#include "game/skins/ConfigeManager.h"

namespace {

// How much of the waiting brick shows while it cannot be shot.
constexpr float kBusyAlpha = 0.4f;

}  // namespace

void Next::OnCopied(const engine::CopyMap& map) {
    m_Image = map.Remap(m_Image);
}

void Next::Awake() {
    Owner().SetLocalPosition(BoardGeometry::WaitingPosition(BoardGeometry::kMiddleColumn));
    if (m_Image != nullptr)
        m_Image->raycastTarget = false;
}

void Next::ShowReady(bool ready) {
    // Only the alpha changes, so the red, green and blue of the image stay as they were.
    if (m_Image != nullptr)
        m_Image->color.a = ready ? 1.0f : kBusyAlpha;
}

void Next::Init(int index, int value) {
    m_Index = index;
    m_Value = value;
    if (m_Image != nullptr)
        m_Image->sprite = ConfigeManager::Instance()->GetValueIcon(value);
    Owner().SetLocalPosition(BoardGeometry::WaitingPosition(index));
    Owner().SetActive(true);
}
