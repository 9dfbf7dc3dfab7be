// The settings panel, the how-to-play card, the keyboard's focus ring over every panel and the
// screen reader's copy of the screen.
#include <string>

#include "engine/input/focus_ring.h"
#include "engine/input/screen_mirror.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/ComfortChoices.h"
#include "game/localization/LocalText.h"
#include "game/localization/LocalizationLable.h"
#include "game/panels/GameUIManager.h"
#include "game/panels/HowToPlayPanel.h"
#include "game/panels/SettingsPanel.h"
#include "game/panels/Skin.h"
#include "game/panels/StoreScroll.h"
#include "game/scene/panel_builders.h"

namespace {

// States left out, such as None, GameOver and ContinueWait, give the keys to the focus ring. A new
// state of play in which the board reads the keys must be added here, or the ring will show over
// it.
bool BoardTakesKeys(GameState state) {
    return state == GameState::StartWait || state == GameState::Handle ||
           state == GameState::Check || state == GameState::Tween ||
           state == GameState::CourseHandle;
}

// The scroll view holding `object`, or null.
StoreScroll* ScrollAround(engine::SceneObject& object) {
    // Starts at the parent, so a scroll view is not its own holder, and the nearest one wins.
    for (engine::SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        if (auto* scroll = o->GetComponent<StoreScroll>())
            return scroll;
    }
    return nullptr;
}

// What a screen reader says of a control before the texts drawn on it: the text of
// "READER_<object name>" ("{0}" is the skin's name on a store card), empty where there is none.
std::string ReaderName(const engine::SceneObject& control) {
    // A control named "Play" looks up "READER_Play", so renaming a control's object also changes
    // the text it needs.
    const std::string key = "READER_" + control.Name();
    std::string item;
    for (const engine::SceneObject* o = control.Parent(); o != nullptr; o = o->Parent()) {
        const Skin* card = o->GetComponent<Skin>();
        // The first card with a name ends the climb, even if its label is missing. `item` then
        // stays empty, as it does for controls outside the store.
        if (card != nullptr && card->m_Name != nullptr) {
            if (const auto* label = card->m_Name->Owner().GetComponent<engine::TextLabel>())
                item = label->text;
            break;
        }
    }
    // A result equal to the key counts as no text, so the reader is not given the raw key.
    std::string name = LocalText(key, item);
    return name == key ? std::string() : name;
}

}  // namespace

void BuildSettingsPanel(PanelBuild& build) {
    auto made = MakePanel<SettingsPanel>(build, "SettingsPanel", [](SettingsPanel& panel) {
        ButtonActions actions{
            {"Close", [] { GameUIManager::Instance()->CloseSettingsPanel(nullptr, 0); }},
            {"HowToPlay",
             [] { GameUIManager::Instance()->OpenHowToPlayPanel(nullptr, nullptr, 0); }},
        };
        // Makes "Choose0" up to kRows - 1. The row is captured by value, so each button keeps its
        // own number after the loop has moved on. The panel is captured by reference and must
        // outlive its buttons.
        for (int row = 0; row < SettingsPanel::kRows; ++row)
            actions["Choose" + std::to_string(row)] = [&panel, row] {
                panel.Choose(static_cast<SettingsPanel::Row>(row));
            };
        return actions;
    });
    SettingsPanel& panel = *made.panel;
    // Listed in row order, language first. Keep it in step with SettingsPanel::Row and the numbers
    // in the layout's node names.
    panel.m_Choose = {comfort_choices::NextLanguage,    comfort_choices::ToggleSound,
                      comfort_choices::ToggleShake,     comfort_choices::NextPace,
                      comfort_choices::ToggleLargeText, comfort_choices::ToggleValueShapes};
    // Row 0 shows its current choice in the label "Value0Text", and so on.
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

// Both components live on one child of the canvas. The ring's callback keeps references to `ui`
// and `board`, so these must outlive it.
void BuildKeyboardFocus(engine::SceneObject& canvas, GameUIManager& ui, GamePlayManager& board) {
    engine::SceneObject& object = canvas.CreateChild("FocusRing");
    auto& ring = object.AddComponent<engine::FocusRing>();
    // Evaluated when the ring asks, so it follows the game: in Handle with no panel up it is off,
    // but with a panel open, or at GameOver, it is on.
    ring.enabled = [&ui, &board] { return ui.UIState() || !BoardTakesKeys(board.State()); };
    // Focus on a store card scrolls it into view; a control outside a scroll view needs nothing.
    ring.onFocus = [](engine::SceneObject& focused) {
        if (StoreScroll* scroll = ScrollAround(focused))
            scroll->ScrollToShow(focused);
    };
    object.AddComponent<engine::ScreenMirror>().nameOf = ReaderName;
}
