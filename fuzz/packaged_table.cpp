/*
 * Keeps a temporary folder of JSON tables for the loaders to read: the constructor creates it,
 * Write replaces one table, and the destructor deletes the whole tree.
 */
#include "fuzz/packaged_table.h"

#include <stdlib.h>

#include <fstream>

#include "fuzz/fuzz_check.h"

namespace {

std::filesystem::path MakeRoot() {
    const std::filesystem::path shm = "/dev/shm";
    const auto parent =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    std::string pattern = (parent / "tumblorax-fuzz-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real folder name afterwards.
    Require(mkdtemp(pattern.data()) != nullptr, "cannot create a folder for the table files");
    std::filesystem::create_directories(std::filesystem::path(pattern) / "Json");
    return pattern;
}

}  // namespace

PackagedTable::PackagedTable() : root_(MakeRoot()), assets_(root_) {}

PackagedTable::~PackagedTable() {
    std::error_code ignored;
    // The error_code overload keeps a filesystem error from throwing out of the destructor.
    std::filesystem::remove_all(root_, ignored);
}

void PackagedTable::Write(std::string_view name, std::string_view text) {
    // Truncating stops a shorter input from keeping the tail of a longer earlier one.
    std::ofstream file(root_ / "Json" / (std::string(name) + ".json"),
                       std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    Require(static_cast<bool>(file), "cannot write the table file");
}
