#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/text_renderer.h"

namespace artgen {

struct MontageTile {
    std::string label;
    std::filesystem::path picture;
};

// Lays the pictures out in one row of small tiles, each scaled to `tileWidth` pixels wide and
// captioned with its label, under a title; writes the sheet as a PNG. A picture that cannot be
// read leaves a grey tile and is reported. Returns the problems found.
std::vector<std::string> MakeMontage(const std::filesystem::path& out, const std::string& title,
                                     const std::vector<MontageTile>& tiles, int tileWidth,
                                     const TextRenderer& labels);

}  // namespace artgen
