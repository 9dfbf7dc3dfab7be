#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/artgen/canvas.h"

namespace artgen {

// Writes the canvas as an RGBA PNG (RGB when it is opaque); returns false and fills `error` on
// failure. With `palette`, an opaque canvas of at most 256 colours is written as an 8-bit palette
// PNG instead: the same pixels in far fewer bytes, but a header that no longer says "opaque", so
// the game blends it (the same pixels again, at a little more drawing cost).
bool SavePng(const Canvas& canvas, const std::filesystem::path& path, std::string& error,
             bool palette = false);
// Reads a PNG (any layout SDL_image understands) as a canvas; nothing on failure.
std::optional<Canvas> LoadPng(const std::filesystem::path& path);

}  // namespace artgen
