#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::testing_render {

// Writes a file of the PNG signature and the named chunks, with an image header of the given
// colour type first: enough for code that reads only the chunks before the image data.
inline void WritePngChunks(const std::filesystem::path& path, uint8_t colourType,
                           const std::vector<std::string>& chunks) {
    std::ofstream out(path, std::ios::binary);
    const auto chunk = [&out](const std::string& type, const std::vector<uint8_t>& data) {
        const uint32_t n = static_cast<uint32_t>(data.size());
        const char length[4] = {static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                                static_cast<char>(n >> 8), static_cast<char>(n)};
        out.write(length, 4);
        out.write(type.data(), 4);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<long>(data.size()));
        out.write("\0\0\0\0", 4);  // the checksum is not read
    };
    out.write("\x89PNG\r\n\x1a\n", 8);
    chunk("IHDR", {0, 0, 0, 4, 0, 0, 0, 4, 8, colourType, 0, 0, 0});
    for (const std::string& type : chunks)
        chunk(type, {1, 2, 3});
}

}  // namespace engine::testing_render
