/*
 * Shrinks one object uniformly when the reference rectangle is too tall, and logs an error when
 * either is missing.
 */
#include "game/unreached/ScreenAdapt.h"

#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "game/core/debug_manager.h"

namespace {

constexpr float kTallestUnscaled = 1140;
constexpr float kReferenceHeight = 1136;

}  // namespace

void ScreenAdapt::OnCopied(const engine::CopyMap& map) {
    m_Parent = map.Remap(m_Parent);
    m_Mine = map.Remap(m_Mine);
}

void ScreenAdapt::Adapt() {
    const engine::Image* rect =
        m_Parent != nullptr ? m_Parent->GetComponent<engine::Image>() : nullptr;
    if (rect == nullptr || m_Mine == nullptr) {
        DebugManager::Instance()->LogError("ScreenAdapt.Adapt has no rectangle or object to fit");
        return;
    }
    const float height = rect->size.y;
    // A height of 1420 gives 1136 / 1420 = 0.8. At 1140 or below the present scale is left alone,
    // not reset to 1.
    if (height > kTallestUnscaled) {
        const float scale = kReferenceHeight / height;
        m_Mine->SetLocalScale({scale, scale, scale});
    }
}
