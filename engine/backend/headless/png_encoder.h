#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A PNG file of 8-bit RGBA pixels (top row first), with uncompressed deflate blocks: small
// code, no library, any PNG reader loads it.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
