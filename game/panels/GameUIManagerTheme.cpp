// The panel manager's skin recolouring: 33 labels and the first image from a colour table row.
#include <array>
#include <string>

#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/text_label.h"
#include "game/core/debug_manager.h"
#include "game/panels/GameUIManager.h"
#include "game/skins/HexColor.h"
#include "game/skins/SkinTextColor.h"

namespace {

using ColorField = std::string ColorData::*;

// The colour each slot of m_textList takes.
constexpr std::array<ColorField, 33> kTextSlots{
    &ColorData::AchieveText,   &ColorData::Continue,       &ColorData::GamingCurScore,
    &ColorData::GamingHit,     &ColorData::GamingHitScore, &ColorData::GamingScore,
    &ColorData::GradeText,     &ColorData::HomeGetMoney,   &ColorData::HomeMoney,
    &ColorData::Loading,       &ColorData::OverCurScore,   &ColorData::OverGetMoney,
    &ColorData::OverMoney,     &ColorData::OverScore,      &ColorData::OverShare,
    &ColorData::PauseContinue, &ColorData::PauseHead,      &ColorData::PauseText,
    &ColorData::PauseTry,      &ColorData::PopContinue,    &ColorData::PopNew,
    &ColorData::Tips,          &ColorData::Watch,          &ColorData::HomeLevelBtn,
    &ColorData::OverLevelBtn,  &ColorData::PauseScore,     &ColorData::PauseText,
    &ColorData::PauseText,     &ColorData::OverWatchMoney, &ColorData::WatchAdFree,
    &ColorData::WatchAdFree,   &ColorData::WatchAdTip,     &ColorData::WatchAdTip,
};

}  // namespace

// Finds the skin's row by name, then colours the labels, the first image and the scene's
// SkinTextColor captions. Both checks come before the first write, so a failed one leaves every
// colour as it was.
void GameUIManager::changeColor(SkinType type) {
    const std::string key(SkinTypeName(type));
    // find is used because operator[] would insert an empty row for an unknown skin.
    const auto row = colorMap.find(key);
    if (row == colorMap.end()) {
        DebugManager::Instance()->LogError("changeTextColor colorMap hav not Key" + key);
        return;
    }
    // A list of 32 labels is refused as a whole; entries past the 33rd are accepted but left
    // alone.
    if (m_textList.size() < kTextSlots.size() || m_imageList.empty()) {
        DebugManager::Instance()->LogError("changeTextColor list 组件数量异常");
        return;
    }
    const ColorData& colours = row->second;
    // The order of m_textList is fixed by kTextSlots: slot 0 takes AchieveText, and slots 17, 26
    // and 27 all take PauseText. A null label keeps its place, so the later ones stay aligned.
    for (size_t slot = 0; slot < kTextSlots.size(); ++slot) {
        // Each colour is parsed on its own, so a bad text whitens its label only.
        const engine::Color colour = tool::HexcolorTofloat(colours.*kTextSlots[slot]);
        if (m_textList[slot] != nullptr)
            m_textList[slot]->color = colour;
    }
    // Shares its colour field with label slot 9.
    if (m_imageList.front() != nullptr)
        m_imageList.front()->color = tool::HexcolorTofloat(colours.Loading);
    // Captions are searched for on each call, so they need no slot in m_textList.
    for (SkinTextColor* caption : Owner().GetScene().FindComponents<SkinTextColor>(true))
        caption->Apply(colours);
}
