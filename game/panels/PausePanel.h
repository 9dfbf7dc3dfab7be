#pragma once

#include "game/panels/GameShow.h"

namespace engine {
class TextLabel;
}

// The pause panel: the round's score and the resume, restart, home and ranking buttons. On a
// desktop, Escape (which pauses the round) resumes it again once the panel is in, unless the
// ranking is open over it (Escape closes that first).
class PausePanel : public engine::Copyable<PausePanel, GameShow> {
  public:
    engine::TextLabel* m_ScoreText = nullptr;

    void Refresh() override;
    void Update(float deltaTime) override;

    void Rank();
    void Home();
    void Restart();
    void Continue();
};
