#pragma once

#include <functional>
#include <optional>

#include "engine/scene/component.h"
#include "game/round/RoundSession.h"

namespace engine {
class SceneObject;
class Image;
}  // namespace engine
class HintGhost;

// What the hint button asks of the records and the board; bound by the composition root.
struct HintCalls {
    // The running round may use a hint (not a ranked round, not a replay).
    std::function<bool()> allowed;
    // The running round used one already.
    std::function<bool()> hinted;
    // Marks the running round as hinted.
    std::function<void()> markHinted;
    // The board as a round session while it waits for a shot, else nothing.
    std::function<std::optional<RoundSession>()> waitingBoard;
};

// The play screen's hint button, also pressed with the H key: shown while the running round may
// use the coach's hint. In a round without a hint yet, the first press shows a notice that a
// round with a hint is neither ranked nor submitted; a press while it shows, or in a round
// already hinted, marks the round and has the board look for the best column.
class HintButton : public engine::Copyable<HintButton, engine::Behaviour> {
  public:
    // How long the notice stays up, in seconds.
    static constexpr float kNoticeSeconds = 5.0f;

    engine::SceneObject* m_Button = nullptr;
    engine::Image* m_Icon = nullptr;
    engine::SceneObject* m_Notice = nullptr;
    HintGhost* m_Ghost = nullptr;
    HintCalls m_Calls;

    void OnCopied(const engine::CopyMap& map) override;
    void Update(float deltaTime) override;
    // The button's press.
    void Press();
    bool NoticeShown() const;

  private:
    void ShowNotice(bool shown);

    float m_NoticeLeft = 0;
};
