/*
 * Keeps the waiting brick's column and value in step with its picture and position; Init sets them
 * together, without a tween.
 */
#include "game/board/Next.h"

#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "game/board/BoardGeometry.h"
#include "game/skins/ConfigeManager.h"

void Next::OnCopied(const engine::CopyMap& map) {
    // Points the copy at its own image where the map has one.
    m_Image = map.Remap(m_Image);
}

void Next::Awake() {
    Owner().SetLocalPosition(BoardGeometry::WaitingPosition(BoardGeometry::kMiddleColumn));
    if (m_Image != nullptr)
        m_Image->raycastTarget = false;
}

void Next::Init(int index, int value) {
    m_Index = index;
    m_Value = value;
    if (m_Image != nullptr)
        m_Image->sprite = ConfigeManager::Instance()->GetValueIcon(value);
    Owner().SetLocalPosition(BoardGeometry::WaitingPosition(index));
    Owner().SetActive(true);
}
