#pragma once

#include <array>
#include <functional>

#include "game/panels/GameShow.h"

namespace engine {
class TextLabel;
}

// The settings panel, opened from the gear's fold-out: one row per choice (language, sound,
// vibration and shake, animation pace, large text, colour vision), each a caption and a button
// that shows the current value and steps to the next one. Every change takes effect at once.
// Escape closes it.
class SettingsPanel : public engine::Copyable<SettingsPanel, GameShow> {
  public:
    enum Row { Language, Sound, Shake, Pace, LargeText, Shapes, kRows };

    // What pressing each row's button does; bound by the composition root to the flow's
    // actions. The panel refreshes its values afterwards.
    std::array<std::function<void()>, kRows> m_Choose{};
    // The labels of the rows' buttons.
    std::array<engine::TextLabel*, kRows> m_Values{};

    void Refresh() override;
    // Escape closes the panel.
    void Update(float deltaTime) override;
    // The row's button was pressed.
    void Choose(Row row);

    // The text a row's button shows now, in the current language.
    static std::string ValueText(Row row);
};
