/*
 * Converts a hexadecimal colour text into four floats from 0 to 1. ParseChannels does the checking
 * and yields whole numbers, which HexcolorTofloat then scales, and any failure on the way ends in
 * the same logged white.
 */
#include "game/skins/HexColor.h"

#include <array>
#include <optional>

#include "game/core/debug_manager.h"

namespace tool {
namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// The channels 0..255 of "RGB", "RGBA", "RRGGBB" or "RRGGBBAA" (alpha 255 when absent).
std::optional<std::array<int, 4>> ParseChannels(std::string_view digits) {
    const size_t n = digits.size();
    // These lengths give three or four whole channels, so the loop below can neither read past the
    // digits nor write past the array.
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    const size_t width = n <= 4 ? 1 : 2;
    std::array<int, 4> channels{0, 0, 0, 255};
    // Six digits fill channels 0 to 2 and leave alpha at its preset 255.
    for (size_t i = 0; i * width < n; ++i) {
        int value = 0;
        for (size_t k = 0; k < width; ++k) {
            const auto d = HexDigit(digits[i * width + k]);
            if (!d)
                return std::nullopt;
            // "8C" becomes 8 * 16 + 12 = 140.
            value = value * 16 + *d;
        }
        // A single digit stands for itself twice ("F" is "FF").
        channels[i] = width == 1 ? value * 17 : value;
    }
    return channels;
}

}  // namespace

engine::Color HexcolorTofloat(std::string_view hexStr) {
    // The prefix test also keeps substr(1) from throwing on an empty text.
    const auto channels = hexStr.starts_with('#') ? ParseChannels(hexStr.substr(1)) : std::nullopt;
    if (!channels) {
        DebugManager::Instance()->LogError(" error color translate faild");
        return {1, 1, 1, 1};
    }
    const auto unit = [&](size_t i) { return static_cast<float>((*channels)[i]) / 255.0f; };
    return {unit(0), unit(1), unit(2), unit(3)};
}

}  // namespace tool
