#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace board {

// HMAC-SHA-256 of `message` under `key`, as 64 lowercase hex digits.
std::string HmacHex(std::string_view key, std::string_view message);
// SHA-256 of `text`, as 64 lowercase hex digits.
std::string Sha256Hex(std::string_view text);
// `bytes` bytes from the system's cryptographic generator, as hex; throws when it fails.
std::string RandomHex(int bytes);
// A seed as 16 hex digits, as replays write it.
std::string Hex16(uint64_t value);
// Compares two strings in time that depends on their length only.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace board
