/*
 * Loads sprites from a skin's folder and keeps them in the skin's catalogue entry. Number sprites
 * are put in by the caller through AddIcon, whereas GetSpriteByName loads and stores named ones
 * itself.
 */
#include "game/skins/SkinInfo.h"

#include <string>

#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "game/core/debug_manager.h"

SpritePtr LoadSkinSprite(SkinType skin, std::string_view name) {
    if (!engine::HasCurrent() || engine::Current().assets == nullptr)
        return nullptr;
    const std::string path = "UI/" + std::string(SkinTypeName(skin)) + "/" + std::string(name);
    return engine::Current().assets->LoadSprite(path);
}

void SkinInfo::AddIcon(int value, SpritePtr sprite) {
    if (!m_ValueImageDic.emplace(value, std::move(sprite)).second) {
        DebugManager::Instance()->LogError("SkinInfo.AddIcon value already cached: " +
                                           std::to_string(value));
    }
}

SpritePtr SkinInfo::GetValueIcon(int value) const {
    const auto it = m_ValueImageDic.find(value);
    return it == m_ValueImageDic.end() ? nullptr : it->second;
}

SpritePtr SkinInfo::GetSpriteByName(std::string_view name) {
    // A hit may hold null, which means the name was looked for earlier and not found.
    if (const auto it = m_SpriteList.find(name); it != m_SpriteList.end())
        return it->second;
    SpritePtr sprite = LoadSkinSprite(m_Type, name);
    if (sprite == nullptr)
        sprite = LoadSkinSprite(m_DefType, name);
    // The result is stored even when null, so a missing picture does not cost two load attempts on
    // every request.
    m_SpriteList.emplace(std::string(name), sprite);
    return sprite;
}
