#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine::web {

// Names a file's contents (FNV-1a over its bytes, with its size): the screenshot keeps its
// name through the game's write-then-rename, and the page matches the file to the PNG the
// browser encoded of the same capture.
inline std::string FileFingerprint(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%zx-%016llx", bytes.size(),
                  static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace engine::web
