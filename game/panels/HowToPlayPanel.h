#pragma once

#include <functional>

#include "game/panels/GameShow.h"

// The how-to-play card: aim and shoot, equal neighbours merge and chain, the board sinks toward
// the red line. It opens from the settings panel. "Got it" or Escape closes it and then runs
// the callback it was opened with.
class HowToPlayPanel : public engine::Copyable<HowToPlayPanel, GameShow> {
  public:
    // Runs once when the card has closed; set by whoever opens it.
    std::function<void()> m_Closed;

    void Update(float deltaTime) override;
    void Dismiss();
};
