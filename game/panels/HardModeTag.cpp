/*
 * Polls the game mode on every update and switches the tag only when its state differs, so the tag
 * follows a mode change without being told.
 */
#include "game/panels/HardModeTag.h"

#include "engine/scene/scene_object.h"
#include "game/progress/GameDataManager.h"

namespace {

constexpr int kHardMode = 1;

}  // namespace

void HardModeTag::OnCopied(const engine::CopyMap& map) {
    m_Tag = map.Remap(m_Tag);
}

void HardModeTag::Update(float /*deltaTime*/) {
    const GameDataManager* data = GameDataManager::Instance();
    // Without a data manager the mode counts as not hard and the tag is hidden.
    const bool hard = data != nullptr && data->GameMode() == kHardMode;
    if (m_Tag != nullptr && m_Tag->ActiveSelf() != hard)
        m_Tag->SetActive(hard);
}
