#pragma once

#include <filesystem>

#include "app/options.h"

namespace tumblorax {

// The folder under the user's data directory where this game keeps its files.
inline constexpr const char* kAppFolderName = "tumblorax";

// The data directory for this run: --data-dir when given, else the user's data directory.
std::filesystem::path DataDirectory(const Options& options);

}  // namespace tumblorax
