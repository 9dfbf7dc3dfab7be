#pragma once

#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine::render {

// The face for a text: Korean when it holds Hangul, else Traditional Chinese when the language
// tag is Traditional ("zh-Hant", "zh-TW", "zh-HK", "zh-MO"), else Simplified Chinese (its Latin
// letters serve English as well).
FontFace FontFaceForText(std::string_view text, std::string_view language);

// Code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace engine::render
