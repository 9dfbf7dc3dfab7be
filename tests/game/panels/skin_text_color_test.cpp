/*
 * Checks that captions, icons and pop-ups take the colour named by their SkinTextColor field when
 * `changeColor` applies a skin. The tests start at home, since the scene and the `ui` colour table
 * must be loaded first. The expected colours are read from the table row stored under the skin's
 * name, so new colour values need no edit here, while moving an object to another field does.
 */
#include <algorithm>

#include "engine/scene/image.h"
#include "engine/scene/text_label.h"
#include "game/flow/GameManager.h"
#include "game/panels/HomePanel.h"
#include "game/skins/HexColor.h"
#include "game/skins/SkinTextColor.h"
#include "tests/game/panels/panels_fixture.h"

namespace {

using SkinTextColorTest = PanelsTest;

// Captions outside the recoloured slots take their colour table field when the skin is
// applied, so they stay readable on dark skins.
TEST_F(SkinTextColorTest, CaptionsFollowTheirFieldWhenTheSkinChanges) {
    StartAtHome(0);
    engine::SceneObject* caption = app_.GetScene().Find("RankText");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(caption->GetComponent<SkinTextColor>(), nullptr);
    for (SkinType skin : {SkinType::NIGHT, SkinType::DAY, SkinType::NEON}) {
        ui->changeColor(skin);
        const ColorData& row = ui->colorMap.at(std::string(SkinTypeName(skin)));
        EXPECT_EQ(caption->GetComponent<engine::TextLabel>()->color,
                  tool::HexcolorTofloat(row.HomeMoney))
            << SkinTypeName(skin);
    }
}

// White icons on the wide buttons take the colour of the button's text; the score pop-up takes
// the panel score colour.
TEST_F(SkinTextColorTest, ButtonIconsAndScorePopupsFollowTheirFieldWhenTheSkinChanges) {
    StartAtHome(0);
    engine::SceneObject* icon = app_.GetScene().Find("PlayBtnIcon");
    // The pop-up is looked up among inactive objects too, since it need not be showing at home;
    // its colour must follow the skin even while hidden.
    engine::SceneObject* popup = app_.GetScene().FindIncludingInactive("ScoreHit");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(popup, nullptr);
    for (SkinType skin : {SkinType::NIGHT, SkinType::DAY, SkinType::Wooden}) {
        ui->changeColor(skin);
        const ColorData& row = ui->colorMap.at(std::string(SkinTypeName(skin)));
        EXPECT_EQ(icon->GetComponent<engine::Image>()->color,
                  tool::HexcolorTofloat(row.HomeLevelBtn))
            << SkinTypeName(skin);
        EXPECT_EQ(popup->GetComponent<engine::TextLabel>()->color,
                  tool::HexcolorTofloat(row.PauseScore))
            << SkinTypeName(skin);
    }
}

// The caption is created after the start, so `changeColor` must also reach components added later.
// One skin change must log the unknown field exactly once and leave the label's colour untouched.
TEST_F(SkinTextColorTest, AFieldTheTableLacksIsLoggedAndKeepsTheColour) {
    StartAtHome(0);
    engine::SceneObject& object = app_.GetScene().CreateObject("Caption");
    auto& label = object.AddComponent<engine::TextLabel>();
    label.color = {0.1f, 0.2f, 0.3f, 1};
    object.AddComponent<SkinTextColor>().m_Field = "NoSuchField";
    ui->changeColor(SkinType::NOTEBOOK);
    EXPECT_EQ(label.color, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("NoSuchField") != e.npos; }),
              1);
}

}  // namespace
