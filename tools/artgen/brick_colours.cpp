#include "tools/artgen/brick_colours.h"

#include <array>
#include <bit>

namespace artgen {
namespace {

// A skin's ladder: hue of the 2 and the turn per value (degrees), chroma, and the two lightness
// levels taken in turn (L* of the 2, the 8, ... and of the 4, the 16, ...).
struct Ladder {
    std::string_view skin;
    float firstHue;
    float hueStep;
    float chroma;
    std::array<float, 2> lightness;
};

constexpr std::array<Ladder, 7> kLadders = {{
    // Sunny: lime through sea, sky, violet and rose to a gold 8192.
    {"DAY", 116, 27, 66, {80, 50}},
    // Moonlit jewels, the other way round the wheel: coral, violet, sapphire, jade, amber.
    {"NIGHT", 22, -26, 60, {72, 42}},
    // Tube colours at full strength.
    {"NEON", 104, 29, 100, {80, 46}},
    // Highlighter and ink on paper: tangerine, rose, lilac, aqua, mint, ochre.
    {"NOTEBOOK", 44, -28, 60, {74, 44}},
    // Lagoon, reef and fruit.
    {"CoolSummer", 138, 26, 62, {82, 50}},
    // Nebula: ice blue through violet, magenta and solar orange to green aurora.
    {"OuterSpace", 218, 29, 74, {78, 44}},
    // Stained woods: birch, cherry, walnut, teal-washed, olive...
    {"Wooden", 85, 30, 45, {82, 48}},
}};

}  // namespace

Color TileColor(std::string_view skin, int value) {
    if (value < 2 || value > 8192 || !std::has_single_bit(static_cast<unsigned>(value))) {
        return {1, 1, 1, 1};
    }
    const int step = std::countr_zero(static_cast<unsigned>(value)) - 1;
    for (const Ladder& ladder : kLadders) {
        if (ladder.skin == skin) {
            return FromLch(ladder.lightness[step % 2], ladder.chroma,
                           ladder.firstHue + ladder.hueStep * static_cast<float>(step));
        }
    }
    return {1, 1, 1, 1};
}

}  // namespace artgen
