#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/skins/SkinType.h"

// Gives a label beyond the 33 recoloured slots the colour of one named field of the skin's row of
// the colour table ("HomeMoney"), so captions on the screen background stay legible in every
// skin. It follows the skin in use, checking it once a frame (before the frame is drawn).
class SkinTextColor : public engine::Copyable<SkinTextColor, engine::Behaviour> {
  public:
    std::string m_Field;

    void Update(float) override { Apply(); }

  private:
    void Apply();
    SkinType m_Applied = SkinType::unkown;
};
