#pragma once

#include <string>

#include "game/panels/GameShow.h"

namespace engine {
class TextLabel;
}

// The notice shown when a round first makes a big number.
class AchievementPanel : public engine::Copyable<AchievementPanel, GameShow> {
  public:
    engine::TextLabel* m_textTip = nullptr;

    void SetText(const std::string& txt);
    void Continue();
};
