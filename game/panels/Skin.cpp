/*
 * Dresses one store card for its skin and switches it between its buy, use and in-use looks. Init
 * stores the pictures, type and price, binds the buttons and ends in the first SkinState; later
 * calls to SkinState bring the card up to date. A press only forwards the type, and for a purchase
 * the price, to the game's actions, so the card's look does not change until SkinState is called
 * again.
 */
#include "game/panels/Skin.h"

#include "engine/app/context.h"
#include "engine/input/button.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "engine/tween/tween_runner.h"
#include "game/localization/LocalizationLable.h"
#include "game/panels/GameUIManager.h"
#include "game/progress/GameDataManager.h"
#include "game/skins/HexColor.h"

namespace {

// The unlock: the card swells to this scale, settles back, and the badge springs in.
constexpr float kUnlockSwell = 1.12f;
constexpr float kUnlockSwellSeconds = 0.18f;
constexpr float kUnlockSettleSeconds = 0.4f;
constexpr float kBadgeSeconds = 0.45f;

}  // namespace

void Skin::Init(SpritePtr image, SpritePtr useBtnIcon, SkinType type, int skinPrice,
                const std::string& hexcolor, bool unlock) {
    m_StoreTexture = std::move(image);
    m_UseIcon = std::move(useBtnIcon);
    m_Type = type;
    m_SkinPrice = skinPrice;
    if (m_Price != nullptr)
        m_Price->text = std::to_string(skinPrice);
    if (m_Name != nullptr) {
        // The key is derived from the type, and the label is told to look its text up again
        // because its key has just changed.
        m_Name->key = "SKIN_" + std::string(SkinTypeName(type));
        m_Name->OnChangeLanguage();
    }
    WireButton(m_Use, [this] { UseSkin(); });
    WireButton(m_Unlock, [this] { UnlockSkin(); });
    // Comes after the pictures and type are stored: SkinState shows the former and compares the
    // latter with the skin in use.
    SkinState(unlock);
    // The price sits on the card's picture beside the button text, so it takes its colour too.
    const engine::Color textColor = tool::HexcolorTofloat(hexcolor);
    if (m_UseText != nullptr)
        m_UseText->color = textColor;
    if (m_Price != nullptr)
        m_Price->color = textColor;
}

// A card is a copy of the template: its buttons are bound to this card, not the template.
void Skin::WireButton(engine::SceneObject* object, std::function<void()> action) {
    if (object == nullptr)
        return;
    if (auto* button = object->GetComponent<engine::Button>())
        button->onClick = std::move(action);
}

void Skin::SkinState(bool unlock) {
    ShowPictures();
    // Ownership comes from the caller and the skin in use from the data manager. One of three
    // looks results: not owned shows the buy button, owned and in use the badge, owned otherwise
    // the use button.
    const bool inUse = unlock && GameDataManager::Instance()->UseSkinType() == m_Type;
    if (m_Use != nullptr)
        m_Use->SetActive(unlock && !inUse);
    if (m_Unlock != nullptr)
        m_Unlock->SetActive(!unlock);
    if (m_Red != nullptr)
        m_Red->SetActive(!unlock && GameDataManager::Instance()->SkinMeetBuyCondition(m_Type));
    if (m_InUse != nullptr)
        m_InUse->SetActive(inUse);
}

// Animates scale only. The badge is made active by SkinState, so the card must already be in its
// in-use state for the badge to be seen.
void Skin::CelebrateUnlock() {
    engine::TweenRunner* tweens = engine::HasCurrent() ? engine::Current().tweens : nullptr;
    if (tweens == nullptr)
        return;
    engine::SceneObject& card = Owner();
    // Earlier tweens on the card are ended first, so that two of them do not drive its scale at
    // once.
    tweens->KillTweensOf(card, /*complete=*/true);
    tweens->ScaleLocal(card, kUnlockSwell, kUnlockSwellSeconds)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([&card, tweens] {
            tweens->ScaleLocal(card, 1, kUnlockSettleSeconds).SetEase(engine::Ease::OutBack);
        });
    if (m_InUse == nullptr)
        return;
    m_InUse->SetLocalScale({0, 0, 1});
    // The delay equals the swell's length, so the badge starts growing at 0.18 seconds, just as
    // the card begins to settle, and is done at 0.63, shortly after the card's 0.58.
    tweens->ScaleLocal(*m_InUse, 1, kBadgeSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(kUnlockSwellSeconds);
}

void Skin::ShowPictures() {
    if (m_Image != nullptr)
        m_Image->sprite = m_StoreTexture;
    if (m_UseBtn != nullptr)
        m_UseBtn->sprite = m_UseIcon;
    if (m_UnlockBtn != nullptr)
        m_UnlockBtn->sprite = m_UseIcon;
    if (m_ButtonPicture == nullptr)
        return;
    // Without a button picture the buttons keep the m_UseIcon set above. With one, it is put on
    // the image found on each button object itself, so it must come after those assignments.
    for (engine::SceneObject* button : {m_Use, m_Unlock}) {
        if (auto* image = button == nullptr ? nullptr : button->GetComponent<engine::Image>())
            image->sprite = m_ButtonPicture;
    }
}

void Skin::UseSkin() {
    GameUIManager::Instance()->Actions().UseSkin(m_Type);
}

void Skin::UnlockSkin() {
    GameUIManager::Instance()->Actions().UnlockSkin(m_Type, m_SkinPrice);
}

// Each pointer to a part of the card goes through the copy map, so that a copy works on its own
// parts; a new pointer member of this sort needs a line here too. The pictures are shared sprites
// and need none.
void Skin::OnCopied(const engine::CopyMap& map) {
    m_Image = map.Remap(m_Image);
    m_UseBtn = map.Remap(m_UseBtn);
    m_Use = map.Remap(m_Use);
    m_Unlock = map.Remap(m_Unlock);
    m_UnlockBtn = map.Remap(m_UnlockBtn);
    m_Price = map.Remap(m_Price);
    m_Red = map.Remap(m_Red);
    m_UseText = map.Remap(m_UseText);
    m_Name = map.Remap(m_Name);
    m_InUse = map.Remap(m_InUse);
}
