#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace engine {
class Image;
}
class SkinTextColor;

// A row of buttons of which one is chosen (the ranking's tabs, the replay's speeds): the chosen
// one takes the skin's wide button picture, the others its small panel picture, and each one's
// text the colour that reads on its picture. The chosen one also carries a mark that is no
// colour (a bar under its text, child "ChosenMark"), so the choice shows in every skin and to
// every eye. Missing images are skipped.
void ShowChosen(std::span<engine::Image* const> buttons, size_t chosen);
// One card in the same looks: chosen, the wide button picture with `texts` (the labels and
// tinted icons on it) in the button text colour; else the small panel picture with each text
// in its field of `otherFields`.
void ShowCardChosen(engine::Image& card, bool chosen, std::span<SkinTextColor* const> texts,
                    std::span<const std::string> otherFields);
