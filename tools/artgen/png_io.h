#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/artgen/canvas.h"

namespace artgen {

// Writes the canvas as an RGBA PNG; returns false and fills `error` on failure.
bool SavePng(const Canvas& canvas, const std::filesystem::path& path, std::string& error);
// Reads a PNG (any layout SDL_image understands) as a canvas; nothing on failure.
std::optional<Canvas> LoadPng(const std::filesystem::path& path);

}  // namespace artgen
