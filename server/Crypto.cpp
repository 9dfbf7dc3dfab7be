/*
 * Wraps OpenSSL's hashing, random bytes and comparison in functions that take and return text.
 * Digests and random bytes leave through Hex, so they can go into JSON and be compared as strings.
 */
#include "server/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace board {
namespace {

std::string Hex(const unsigned char* data, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // The high half of the byte comes first, so 0x2f becomes "2f".
        out += kDigits[data[i] >> 4];
        out += kDigits[data[i] & 15];
    }
    return out;
}

}  // namespace

std::string HmacHex(std::string_view key, std::string_view message) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &size);
    return Hex(mac, size);
}

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
    return Hex(digest, size);
}

std::string RandomHex(int bytes) {
    std::vector<unsigned char> buffer(static_cast<size_t>(bytes));
    // Any result but 1 means the buffer may not be random, so it must not become an id or a
    // secret.
    if (RAND_bytes(buffer.data(), bytes) != 1)
        throw std::runtime_error("the system's random generator failed");
    return Hex(buffer.data(), buffer.size());
}

std::string Hex16(uint64_t value) {
    char out[17];
    const auto end = std::to_chars(out, out + 16, value, 16).ptr;
    // to_chars writes neither leading zeros nor a terminator, so 0x2a comes out as "2a" and gets
    // 14 zeros in front.
    return std::string(16 - static_cast<size_t>(end - out), '0') + std::string(out, end);
}

bool SameSecret(std::string_view a, std::string_view b) {
    // The lengths must match first, because CRYPTO_memcmp reads a.size() bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace board
