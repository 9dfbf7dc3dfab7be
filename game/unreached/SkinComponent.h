#pragma once

#include <map>
#include <vector>

#include "engine/scene/component.h"
#include "game/skins/SkinInfo.h"

namespace engine {
class Image;
}

// The sprite one scene image shows in one skin.
struct SkinItem {
    SkinType m_Type = SkinType::DAY;
    SpritePtr m_Icon;
};

// An image and its sprites per skin.
struct SkinObject {
    engine::Image* m_Texture = nullptr;
    std::vector<SkinItem> m_SkinInfos;
    // Built by SkinComponent::Init from m_SkinInfos.
    std::map<SkinType, SpritePtr> m_SkinDic;
};

// Repaints the images listed on its object with their sprites for a skin, DAY standing in for
// a skin an image has no sprite for. Remembers the skin it shows (DAY at first) and skips
// repeated requests for it.
class SkinComponent : public engine::Copyable<SkinComponent, engine::Behaviour> {
  public:
    SkinType m_Type = SkinType::DAY;
    std::vector<SkinObject> m_List;

    void OnCopied(const engine::CopyMap& map) override;

    // Indexes each image's sprites by skin; a later item of the same skin replaces an earlier one.
    virtual void Init();
    virtual void UseSkin(SkinType type);
};
