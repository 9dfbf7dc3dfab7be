/*
 * Finds sprites for the skin in use by way of its catalogue entry. Init has to index the catalogue
 * first, because the lookups search only m_ConfigDic. Number sprites are resolved here and stored
 * in the entry, while named sprites are left entirely to the entry.
 */
#include "game/skins/ConfigeManager.h"

#include <string>

#include "game/core/debug_manager.h"
#include "game/skins/SkinCatalogue.h"

void ConfigeManager::Init() {
    SceneSingleton::Init();
    if (m_ConfigList.empty())
        m_ConfigList = LoadSkinCatalogue();
    for (const auto& info : m_ConfigList) {
        if (info != nullptr)
            m_ConfigDic.try_emplace(info->Type(), info);
    }
}

SkinInfo* ConfigeManager::Find(SkinType type) const {
    const auto it = m_ConfigDic.find(type);
    // The pointer is borrowed; the map keeps ownership of the entry.
    return it == m_ConfigDic.end() ? nullptr : it->second.get();
}

SpritePtr ConfigeManager::GetValueIcon(int value) {
    const SkinType skin = SkinInUse();
    SkinInfo* info = Find(skin);
    if (info == nullptr) {
        DebugManager::Instance()->LogError("ConfigeManager.GetValueIcon error unkown type: " +
                                           std::string(SkinTypeName(skin)));
        return nullptr;
    }
    if (SpritePtr cached = info->GetValueIcon(value))
        return cached;
    const std::string name = std::to_string(value);
    // With NEON in use and DAY as its fallback, value 64 tries "UI/NEON/64" and then "UI/DAY/64".
    SpritePtr sprite = LoadSkinSprite(skin, name);
    if (sprite == nullptr)
        sprite = LoadSkinSprite(info->DefType(), name);
    if (sprite == nullptr) {
        DebugManager::Instance()->LogError(
            "ConfigeManager.GetValueIcon error DefType have not icon of num being" + name);
        return nullptr;
    }
    // A fallback sprite is also stored under the current skin, so the next request ends at the
    // cache check. Misses are not stored and are tried and logged again.
    info->AddIcon(value, sprite);
    return sprite;
}

SpritePtr ConfigeManager::GetSpriteByName(std::string_view name) {
    SkinInfo* info = Find(SkinInUse());
    return info == nullptr ? nullptr : info->GetSpriteByName(name);
}
