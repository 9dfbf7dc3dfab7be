/*
 * Chooses the font face for a text by decoding it to code points and looking for Hangul, then
 * falling back on the language tag. One Hangul character decides for the whole text, whatever the
 * language.
 */
#include "engine/render/text_face.h"

#include <algorithm>
#include <array>

namespace engine::render {
namespace {

bool IsHangul(char32_t c) {
    // Precomposed syllables come first, then the blocks of single letters (jamo), so text of lone
    // consonants or vowels also counts.
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) ||
           (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xD7B0 && c <= 0xD7FF);
}

bool IsTraditionalChinese(std::string_view language) {
    // Prefixes are matched so that longer tags such as "zh-Hant-HK" count too.
    constexpr std::array<std::string_view, 4> prefixes{"zh-Hant", "zh-TW", "zh-HK", "zh-MO"};
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view p) { return language.starts_with(p); });
}

}  // namespace

FontFace FontFaceForText(std::string_view text, std::string_view language) {
    const auto codePoints = DecodeUtf8(text);
    if (std::any_of(codePoints.begin(), codePoints.end(), IsHangul))
        return FontFace::Korean;
    return IsTraditionalChinese(language) ? FontFace::TraditionalChinese
                                          : FontFace::SimplifiedChinese;
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        // A stray continuation byte or a sequence cut off by the end of the text lands here.
        // Stepping one byte keeps the loop moving and lets the next byte be tried as a lead.
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For
        // EA B0 80 the value goes 0xA, 0x2B0, 0xAC00.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        // Only the lead is consumed, so C3 41 gives U+FFFD and then 'A'.
        if (!valid) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

}  // namespace engine::render
