#pragma once

#include "game/panels/GameShow.h"

namespace engine {
class TextLabel;
}

// The pause panel: the round's score and the resume, restart, home and ranking buttons.
class PausePanel : public engine::Copyable<PausePanel, GameShow> {
  public:
    engine::TextLabel* m_ScoreText = nullptr;

    void Refresh() override;

    void Rank();
    void Home();
    void Restart();
    void Continue();
};
