#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/store/settings_store.h"

namespace engine {
class SceneObject;
class TextLabel;
class Image;
}  // namespace engine

// Tells the player, in the game and in their language, that progress is not being saved and
// why (the settings store's trouble), or that the latest saves were found damaged. Without
// m_InRound it shows for as long as the trouble lasts (on home); with it, for a few seconds
// when a round starts while the trouble lasts and when the trouble begins during a round (in
// play), so that it never stays over the board. It goes away once saves are stored again.
class SaveNotice : public engine::Copyable<SaveNotice, engine::Behaviour> {
  public:
    static constexpr float kShowSeconds = 4.5f;
    static constexpr float kFadeSeconds = 0.5f;

    engine::SceneObject* m_Body = nullptr;
    engine::TextLabel* m_Text = nullptr;
    engine::Image* m_Back = nullptr;
    // Whether a round is being played; empty for a notice that is not in play.
    std::function<bool()> m_InRound;

    void OnCopied(const engine::CopyMap& map) override;
    void Update(float deltaTime) override;

    // The language table key of the words for `kind`.
    static const char* TextKey(engine::StoreTrouble::Kind kind);

  private:
    void Show(float alpha);

    std::optional<engine::StoreTrouble::Kind> m_Seen;
    bool m_WasInRound = false;
    float m_Left = 0;
};

// Builds a hidden notice under `parent` at `position`, over what is drawn before it.
SaveNotice& AddSaveNotice(engine::SceneObject& parent, engine::Vec3 position,
                          std::function<bool()> inRound = {});
