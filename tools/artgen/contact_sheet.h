#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/text_renderer.h"

namespace artgen {

// Lays out each skin's generated pictures on one sheet, "<sheetDir>/<skin>.png", over the
// skin's own backdrop: bricks at their in-game size, then every interface picture with its
// name (gaps drawn from the fallback skin, marked). Returns the problems found.
std::vector<std::string> MakeContactSheets(const std::filesystem::path& assetsDir,
                                           const std::filesystem::path& sheetDir,
                                           const TextRenderer& labels);

}  // namespace artgen
