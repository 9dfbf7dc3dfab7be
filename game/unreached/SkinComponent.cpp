/*
 * Switches listed images between skins through a sprite map per image. Init has to fill the maps
 * before UseSkin: with an empty map neither the skin nor DAY is found and the pictures stay,
 * although m_Type has already changed.
 */
#include "game/unreached/SkinComponent.h"

#include "engine/scene/image.h"

void SkinComponent::OnCopied(const engine::CopyMap& map) {
    for (SkinObject& object : m_List)
        object.m_Texture = map.Remap(object.m_Texture);
}

void SkinComponent::Init() {
    for (SkinObject& object : m_List) {
        for (const SkinItem& item : object.m_SkinInfos)
            object.m_SkinDic[item.m_Type] = item.m_Icon;
    }
}

void SkinComponent::UseSkin(SkinType type) {
    if (type == m_Type)
        return;
    m_Type = type;
    for (SkinObject& object : m_List) {
        if (object.m_Texture == nullptr)
            continue;
        auto it = object.m_SkinDic.find(type);
        if (it == object.m_SkinDic.end())
            it = object.m_SkinDic.find(SkinType::DAY);
        if (it != object.m_SkinDic.end())
            object.m_Texture->sprite = it->second;
    }
}
