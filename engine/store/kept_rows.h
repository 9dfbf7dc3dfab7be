#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The file beside the settings database `databaseFile` ("<file>.kept") where rows the game
// cannot use are copied, one "KEY<TAB>TYPE<TAB>VALUE" line each (escaped as EscapedText does),
// before a save can overwrite them.
std::filesystem::path KeptRowsFile(const std::filesystem::path& databaseFile);

// Appends the row unless the file already holds the same line, and syncs it to disk. True when
// the row was added now (the caller then logs it: each row is logged once, however many starts
// find it); false when it was kept before or the file could not be written (logged).
bool KeepRow(const std::filesystem::path& databaseFile, std::string_view key, std::string_view type,
             std::string_view value);

}  // namespace engine
