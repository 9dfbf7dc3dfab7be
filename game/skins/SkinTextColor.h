#pragma once

#include <string>

#include "engine/scene/component.h"

struct ColorData;

// Gives a label beyond the 33 recoloured slots the colour of one named field of the skin's row of
// the colour table ("HomeMoney"), so captions on the screen background stay legible in every
// skin; on an object without a label it tints the image instead (a white icon on a button takes
// the colour of the button's text). The panel manager's recolouring applies it with the other
// labels.
class SkinTextColor : public engine::Copyable<SkinTextColor> {
  public:
    std::string m_Field;

    void Apply(const ColorData& row);
};
