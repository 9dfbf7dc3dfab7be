/*
 * Gets a PNG's dimensions from its first 24 bytes without decoding pixels. The signature and the
 * first chunk's type are checked before the size is trusted; a short, unreadable or mismatched
 * file gives none.
 */
#include "engine/assets/png_header.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/base/file_bytes.h"

namespace engine {
namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, then the first chunk: length (4), type "IHDR" (4), width (4), height (4).
constexpr size_t kHeaderBytes = 24;

uint32_t BigEndian32(const unsigned char* p) {
    // Each byte is widened before shifting, so a high top byte cannot overflow a signed int. Bytes
    // 00 00 01 2C give 256 + 44 = 300.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

std::optional<PngSize> ReadPngSize(const std::filesystem::path& file) {
    const auto bytes = ReadFileBytes(file, kHeaderBytes);
    if (!bytes || bytes->size() < kHeaderBytes)
        return std::nullopt;
    std::array<unsigned char, kHeaderBytes> header{};
    std::memcpy(header.data(), bytes->data(), kHeaderBytes);
    if (std::memcmp(header.data(), kSignature.data(), kSignature.size()) != 0)
        return std::nullopt;
    // Offset 12 skips the 8-byte signature and the 4-byte chunk length.
    if (std::memcmp(header.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const uint32_t width = BigEndian32(header.data() + 16);
    const uint32_t height = BigEndian32(header.data() + 20);
    // The format caps both at 2^31 - 1; zero is invalid.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
        return std::nullopt;
    }
    // The upper bound checked above guarantees that both values fit in an int.
    return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace engine
