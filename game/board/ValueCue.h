#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

// A second cue to a brick's value beside its colour, for players who tell colours apart poorly:
// while the player has value shapes on, a row of one to four diamonds under the digits, their
// count following the value round (2: one, 4: two, 8: three, 16: four, 32: one again...), so a
// value never shares its count with its double, its quadruple or eight times it. Sits on the
// object of a board brick or of the waiting brick and follows its value every frame.
class ValueCue : public engine::Copyable<ValueCue, engine::Behaviour> {
  public:
    static constexpr int kMaxPips = 4;

    // The diamonds a value shows: 1 to 4 for 2, 4, 8, ...; none for anything else.
    static int PipsFor(int value);

    void OnCopied(const engine::CopyMap& map) override;
    void Update(float deltaTime) override;

    // The diamonds shown now (for checks).
    int ShownPips() const { return m_Shown; }

  private:
    int CurrentValue() const;
    void Show(int pips);

    // Each pip is a dark diamond with a light one inside it.
    std::vector<engine::SceneObject*> m_Pips;
    int m_Shown = 0;
};
