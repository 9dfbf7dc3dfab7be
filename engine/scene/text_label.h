#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// A line (or lines, split at '\n') of text drawn centred vertically on its object, aligned
// horizontally within `width` canvas units around the object's position.
class TextLabel : public Copyable<TextLabel> {
  public:
    std::string text;
    Color color{};
    int fontSize = 32;
    TextAlign alignment = TextAlign::Center;
    float width = 400;
    // Extra space between letters, in canvas units (set by the letter-spacing widget).
    float letterSpacing = 0;
};

}  // namespace engine
