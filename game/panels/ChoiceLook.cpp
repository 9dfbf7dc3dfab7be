#include "game/panels/ChoiceLook.h"

#include "engine/scene/image.h"
#include "game/skins/ConfigeManager.h"

namespace {

constexpr const char* kChosen = "ButtonWide";
constexpr const char* kOther = "PanelSmall";

}  // namespace

void ShowChosen(std::span<engine::Image* const> buttons, size_t chosen) {
    ConfigeManager* skins = ConfigeManager::Instance();
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] != nullptr)
            buttons[i]->sprite = skins->GetSpriteByName(i == chosen ? kChosen : kOther);
    }
}
