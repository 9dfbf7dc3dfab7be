#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The bytes of a file, at most `maxBytes` of them when that is not negative; none when the
// file cannot be opened or read. (Plain C stdio: the browser build ships no iostreams.)
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file, long maxBytes = -1);

// Replaces the file's contents with `bytes`; false when it could not be written whole.
bool WriteFileBytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
