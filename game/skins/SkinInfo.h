#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/sprite.h"
#include "game/skins/SkinType.h"

using SpritePtr = std::shared_ptr<const engine::Sprite>;

// One entry of the skin catalogue: price, store card pictures, label colour, the fallback skin
// whose sprites stand in where this one has none, and this skin's sprite caches.
class SkinInfo {
  public:
    SkinType m_Type = SkinType::DAY;
    SkinType m_DefType = SkinType::DAY;
    int m_Price = 0;
    SpritePtr m_StoreTexture;
    SpritePtr m_StoreUseIcon;
    std::string m_hexcolor;
    // Number sprites by brick value; only found sprites are kept.
    std::map<int, SpritePtr> m_ValueImageDic;
    // Named sprites; a name that was not found is kept with no sprite.
    std::map<std::string, SpritePtr, std::less<>> m_SpriteList;

    SkinType Type() const { return m_Type; }
    SkinType DefType() const { return m_DefType; }
    int Price() const { return m_Price; }
    const SpritePtr& StorTexture() const { return m_StoreTexture; }
    const SpritePtr& StoreUseIcon() const { return m_StoreUseIcon; }
    const std::string& Hexcolor() const { return m_hexcolor; }

    // Caches a number sprite; a value already cached keeps its sprite (logged).
    void AddIcon(int value, SpritePtr sprite);
    // The cached number sprite, or null.
    SpritePtr GetValueIcon(int value) const;
    // The sprite `name` of this skin, else of its fallback skin, else null; loaded on first
    // use and cached either way.
    SpritePtr GetSpriteByName(std::string_view name);
};

// The sprite at "UI/<skin>/<name>", or null (also when no assets are loaded).
SpritePtr LoadSkinSprite(SkinType skin, std::string_view name);
