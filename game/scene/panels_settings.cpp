// The settings panel, the how-to-play card and the keyboard's focus ring over every panel.
#include <string>

#include "engine/input/focus_ring.h"
#include "engine/scene/scene_object.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/ComfortChoices.h"
#include "game/panels/GameUIManager.h"
#include "game/panels/HowToPlayPanel.h"
#include "game/panels/SettingsPanel.h"
#include "game/panels/StoreScroll.h"
#include "game/scene/panel_builders.h"

namespace {

bool BoardTakesKeys(GameState state) {
    return state == GameState::StartWait || state == GameState::Handle ||
           state == GameState::Check || state == GameState::Tween ||
           state == GameState::CourseHandle;
}

// The scroll view holding `object`, or null.
StoreScroll* ScrollAround(engine::SceneObject& object) {
    for (engine::SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        if (auto* scroll = o->GetComponent<StoreScroll>())
            return scroll;
    }
    return nullptr;
}

}  // namespace

void BuildSettingsPanel(PanelBuild& build) {
    auto made = MakePanel<SettingsPanel>(build, "SettingsPanel", [](SettingsPanel& panel) {
        ButtonActions actions{
            {"Close", [] { GameUIManager::Instance()->CloseSettingsPanel(nullptr, 0); }},
            {"HowToPlay",
             [] { GameUIManager::Instance()->OpenHowToPlayPanel(nullptr, nullptr, 0); }},
        };
        for (int row = 0; row < SettingsPanel::kRows; ++row)
            actions["Choose" + std::to_string(row)] = [&panel, row] {
                panel.Choose(static_cast<SettingsPanel::Row>(row));
            };
        return actions;
    });
    SettingsPanel& panel = *made.panel;
    panel.m_Choose = {comfort_choices::NextLanguage,    comfort_choices::ToggleSound,
                      comfort_choices::ToggleShake,     comfort_choices::NextPace,
                      comfort_choices::ToggleLargeText, comfort_choices::ToggleValueShapes};
    for (int row = 0; row < SettingsPanel::kRows; ++row)
        panel.m_Values[row] = made.built.nodes.Label("Value" + std::to_string(row) + "Text");
    build.manager.m_Settings = &panel;
}

void BuildHowToPlayPanel(PanelBuild& build) {
    auto made = MakePanel<HowToPlayPanel>(build, "HowToPlayPanel", [](HowToPlayPanel& panel) {
        return ButtonActions{{"GotIt", [&panel] { panel.Dismiss(); }}};
    });
    build.manager.m_HowToPlay = made.panel;
}

void BuildKeyboardFocus(engine::SceneObject& canvas, GameUIManager& ui, GamePlayManager& board) {
    engine::SceneObject& object = canvas.CreateChild("FocusRing");
    auto& ring = object.AddComponent<engine::FocusRing>();
    ring.enabled = [&ui, &board] { return ui.UIState() || !BoardTakesKeys(board.State()); };
    ring.onFocus = [](engine::SceneObject& focused) {
        if (StoreScroll* scroll = ScrollAround(focused))
            scroll->ScrollToShow(focused);
    };
}
