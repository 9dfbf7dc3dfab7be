#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/scene/component.h"
#include "game/skins/SkinType.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
struct Sprite;
}  // namespace engine
class LocalizationLable;

// A store card: the skin's picture, its name, and a use button (owned, not in use), a buy
// button with the price (not owned) or an "in use" badge in the button's place, with a red dot
// while the skin is affordable. Its buttons are drawn in its own skin's button picture.
class Skin : public engine::Copyable<Skin, engine::Behaviour> {
  public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    engine::Image* m_Image = nullptr;
    engine::Image* m_UseBtn = nullptr;
    engine::SceneObject* m_Use = nullptr;
    engine::SceneObject* m_Unlock = nullptr;
    engine::Image* m_UnlockBtn = nullptr;  // the buy button's image
    engine::TextLabel* m_Price = nullptr;
    SkinType m_Type = SkinType::DAY;
    engine::SceneObject* m_Red = nullptr;
    engine::TextLabel* m_UseText = nullptr;
    LocalizationLable* m_Name = nullptr;     // the skin's name, key "SKIN_<type>"
    engine::SceneObject* m_InUse = nullptr;  // shown on the card of the skin in use
    int m_SkinPrice = 0;

    SkinType Type() const { return m_Type; }

    void Init(SpritePtr image, SpritePtr useBtnIcon, SkinType type, int skinPrice,
              const std::string& hexcolor, bool unlock);
    // The button picture of the card's own skin (set before Init).
    void SetButtonPicture(SpritePtr picture) { m_ButtonPicture = std::move(picture); }
    // Shows the in-use badge on the skin in use, the use button on another owned one, else the
    // buy button, and the red dot when affordable.
    void SkinState(bool unlock);

    void UseSkin();
    void UnlockSkin();
    // The moment the card's skin is bought: the card swells and settles, and its in-use badge
    // springs in where the buy button was.
    void CelebrateUnlock();

    void OnCopied(const engine::CopyMap& map) override;

  private:
    void ShowPictures();
    static void WireButton(engine::SceneObject* object, std::function<void()> action);

    // The card's own pictures. A skin change swaps same-named sprites throughout the scene,
    // and every card's pictures share their names, so the card shows its own again on every
    // state change.
    SpritePtr m_StoreTexture;
    SpritePtr m_UseIcon;
    SpritePtr m_ButtonPicture;
};
