/*
 * Switches buttons and cards between the chosen and the unchosen look: it swaps the sprite, points
 * each SkinTextColor at another colour field, then applies the colours of the skin in use.
 * ShowChosen does this for a row of buttons and adds the bar through ShowMark, while
 * ShowCardChosen does it for one card without a bar. Each call writes the look for either state,
 * so a new choice needs no reset first.
 */
#include "game/panels/ChoiceLook.h"

#include <string>

#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/panels/GameUIManager.h"
#include "game/progress/GameDataManager.h"
#include "game/skins/ConfigeManager.h"
#include "game/skins/SkinTextColor.h"

namespace {

// The pictures of the chosen button and of the others, and the colour fields of their texts:
// a button's text colour on the button picture, the panels' heading colour on the panel one.
constexpr const char* kChosen = "ButtonWide";
constexpr const char* kOther = "PanelSmall";
constexpr const char* kChosenText = "HomeLevelBtn";
constexpr const char* kOtherText = "PauseHead";

// The bar under the chosen button's text, in that text's colour: a share of the button's width.
constexpr const char* kMarkName = "ChosenMark";
constexpr float kMarkWidthShare = 0.5f;
constexpr float kMarkHeight = 6;
constexpr float kMarkInset = 18;

// Null when colorMap has no row for the skin in use; the callers then still set the fields but
// apply no colour.
const ColorData* SkinColours() {
    const GameUIManager* ui = GameUIManager::Instance();
    const auto row =
        ui->colorMap.find(std::string(SkinTypeName(GameDataManager::Instance()->UseSkinType())));
    return row == ui->colorMap.end() ? nullptr : &row->second;
}

// The bar is created the first time its button is chosen and from then on only shown or hidden.
void ShowMark(engine::Image& button, bool chosen, const engine::TextLabel* text) {
    engine::SceneObject* mark = button.Owner().FindChild(kMarkName);
    if (mark == nullptr) {
        if (!chosen)
            return;
        mark = &button.Owner().CreateChild(kMarkName);
        auto& bar = mark->AddComponent<engine::Image>();
        bar.raycastTarget = false;
    }
    mark->SetActive(chosen);
    auto* bar = mark->GetComponent<engine::Image>();
    // Size and place are worked out anew on each call: a button 300 by 100 gets a bar 150 by 6 at
    // y = -50 + 18 = -32.
    bar->size = {button.size.x * kMarkWidthShare, kMarkHeight};
    mark->SetLocalPosition({0, -button.size.y / 2 + kMarkInset, 0});
    if (text != nullptr)
        bar->color = text->color;
}

}  // namespace

void ShowCardChosen(engine::Image& card, bool chosen, std::span<SkinTextColor* const> texts,
                    std::span<const std::string> otherFields) {
    card.sprite = ConfigeManager::Instance()->GetSpriteByName(chosen ? kChosen : kOther);
    const ColorData* colours = SkinColours();
    // A text and its unchosen field pair up by index; the shorter span ends the loop.
    for (size_t i = 0; i < texts.size() && i < otherFields.size(); ++i) {
        if (texts[i] == nullptr)
            continue;
        texts[i]->m_Field = chosen ? kChosenText : otherFields[i];
        if (colours != nullptr)
            texts[i]->Apply(*colours);
    }
}

// `chosen` counts null entries too, and an index past the end leaves every button unchosen.
void ShowChosen(std::span<engine::Image* const> buttons, size_t chosen) {
    ConfigeManager* skins = ConfigeManager::Instance();
    const ColorData* colours = SkinColours();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] == nullptr)
            continue;
        buttons[i]->sprite = skins->GetSpriteByName(i == chosen ? kChosen : kOther);
        auto* text = buttons[i]->Owner().GetComponentInChildren<SkinTextColor>(true);
        // The search can return a component on the button's own object; only one on another object
        // counts as its text.
        const bool ownText = text != nullptr && &text->Owner() != &buttons[i]->Owner();
        if (ownText) {
            text->m_Field = i == chosen ? kChosenText : kOtherText;
            if (colours != nullptr)
                text->Apply(*colours);
        }
        // Comes after Apply because the bar copies the label's colour as it stands now.
        ShowMark(*buttons[i], i == chosen,
                 ownText ? text->Owner().GetComponent<engine::TextLabel>() : nullptr);
    }
}
