#pragma once

#include <string>

#include "engine/render/text_face.h"

namespace engine::sdl {

using render::DecodeUtf8;
using render::FontFace;
using render::FontFaceForText;

// The font file labels use: the bold collection when it is installed, else the regular one,
// else empty.
std::string DefaultFontPath();

}  // namespace engine::sdl
