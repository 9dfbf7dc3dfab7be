#pragma once

#include <cstddef>
#include <span>

namespace engine {
class Image;
}

// A row of buttons of which one is chosen (the ranking's tabs, the replay's speeds): the chosen
// one takes the skin's wide button picture, the others its small panel picture, and each one's
// text the colour that reads on its picture. The chosen one also carries a mark that is no
// colour (a bar under its text, child "ChosenMark"), so the choice shows in every skin and to
// every eye. Missing images are skipped.
void ShowChosen(std::span<engine::Image* const> buttons, size_t chosen);
