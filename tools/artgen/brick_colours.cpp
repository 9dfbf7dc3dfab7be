#include "tools/artgen/brick_colours.h"

#include <array>
#include <bit>

namespace artgen {
namespace {

struct SkinHues {
    std::string_view skin;
    std::array<std::string_view, 13> hues;  // values 2 .. 8192
};

constexpr std::array<std::string_view, 13> kDayHues = {
    "#56a034", "#279565", "#2b9fad", "#3a54ba", "#5a23c2", "#66239e", "#a620b7",
    "#d5224c", "#df3427", "#cd4516", "#e46515", "#b6a931", "#ffba00"};

constexpr std::array<SkinHues, 7> kHues = {{
    {"DAY", kDayHues},
    {"NIGHT", kDayHues},
    {"NEON",
     {"#41b927", "#0d7362", "#1183b2", "#341783", "#702294", "#d03798", "#cf4b73", "#963c0d",
      "#beae3e", "#bdbf2b", "#81c63f", "#58ba3f", "#00fffc"}},
    {"NOTEBOOK",
     {"#18a892", "#239ea6", "#d0a437", "#cd6086", "#9c3e5e", "#c6275e", "#982692", "#d15555",
      "#ca5c24", "#d57749", "#de9247", "#d5b028", "#4b4b4b"}},
    {"CoolSummer",
     {"#50bea7", "#3b67c0", "#340fbc", "#6f3cc0", "#8144dc", "#5fcc32", "#7cb832", "#b3cc2f",
      "#8da125", "#63a71b", "#4aa337", "#309430", "#e9d840"}},
    {"OuterSpace",
     {"#ffffff", "#e1f4ff", "#92dcff", "#b1d9ff", "#96d7ff", "#b5eeff", "#58a8ff", "#31a9df",
      "#72d1fa", "#b0d7f4", "#84abc9", "#729ecb", "#5078ff"}},
    {"Wooden",
     {"#A9FF47FF", "#A9FF47FF", "#A9FF47FF", "#85E6FFFF", "#85E6FFFF", "#85E6FFFF", "#D470FFFF",
      "#D470FFFF", "#D470FFFF", "#D470FFFF", "#FF3CA1FF", "#FF3171FF", "#ff7131ff"}},
}};

}  // namespace

Color BrickHue(std::string_view skin, int value) {
    if (value < 2 || value > 8192 || !std::has_single_bit(static_cast<unsigned>(value))) {
        return {1, 1, 1, 1};
    }
    const int index = std::countr_zero(static_cast<unsigned>(value)) - 1;
    for (const SkinHues& entry : kHues) {
        if (entry.skin == skin) {
            return Hex(entry.hues[index]);
        }
    }
    return {1, 1, 1, 1};
}

}  // namespace artgen
