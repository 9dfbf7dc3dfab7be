#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The files SQLite may keep beside a database, named by suffix: its rollback journal, and its
// write-ahead log and index.
inline constexpr std::array<std::string_view, 3> kSideFileSuffixes = {"-journal", "-wal", "-shm"};

// A name for keeping `file` aside next to itself: "<file>.<tag>-<UTC time as
// YYYYMMDD-HHMMSS>", with "-2", "-3"... added while that name or one of its side files is
// taken, so that no earlier file is ever replaced.
std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view tag,
                                std::chrono::system_clock::time_point now);

// Renames `file` and its side files to AsideName(file, tag, now) (side files keep their
// suffix, so SQLite still pairs them). Returns the new name, or nullopt, with a logged error,
// when a rename failed; the main file is renamed last, so it stays in place on failure.
std::optional<std::filesystem::path> SetAside(
    const std::filesystem::path& file, std::string_view tag,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace engine
