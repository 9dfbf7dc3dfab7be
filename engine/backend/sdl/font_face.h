#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

// Faces of the CJK font collection used for labels. Its face 0 draws Japanese glyph shapes,
// so it is never chosen.
enum class FontFace { Korean = 1, SimplifiedChinese = 2, TraditionalChinese = 3 };

// The face for a label: Korean when the text holds Hangul, else Traditional Chinese when the
// language tag is Traditional ("zh-Hant", "zh-TW", "zh-HK", "zh-MO"), else Simplified Chinese
// (its Latin letters serve English as well).
FontFace FontFaceForText(std::string_view text, std::string_view language);

// The font file labels use: the bold collection when it is installed, else the regular one,
// else empty.
std::string DefaultFontPath();

// Code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace engine::sdl
