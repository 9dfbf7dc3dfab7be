#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

// The 24 bytes a PNG starts with: signature, then the IHDR chunk's length, type and size. The
// asset loader reads no further, so this is enough to be a sprite of that size.
inline std::string PngHeader(uint32_t width, uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (uint32_t v : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xFF);
    }
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

}  // namespace testing_support
