#pragma once

#include "engine/scene/component.h"

// Spaces the active children of its object evenly along x, centred on the object, so a row of
// buttons closes up when one of them is hidden.
class ButtonRow : public engine::Copyable<ButtonRow> {
  public:
    // Distance between the centres of neighbouring buttons.
    float m_Spacing = 160;

    void Arrange();
};
