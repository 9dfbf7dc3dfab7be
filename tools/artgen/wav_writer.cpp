/*
 * Builds the whole WAV file in memory, a 44-byte header followed by the samples, and then writes
 * it in one go. The Put helpers append bytes in order, so the sequence of calls is the file
 * layout.
 */
#include "tools/artgen/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace artgen {
namespace {

// Low byte first, as WAV requires, whatever the host's byte order: 0x12345678 becomes 78 56 34 12.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate,
              std::string& error) {
    constexpr uint16_t kChannels = 1;
    constexpr uint16_t kBits = 16;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the data
    // chunk's header, plus the samples.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);  // PCM format chunk size
    PutU16(bytes, 1);   // PCM
    PutU16(bytes, kChannels);
    PutU32(bytes, static_cast<uint32_t>(sampleRate));
    PutU32(bytes, static_cast<uint32_t>(sampleRate) * kChannels * kBits / 8);
    PutU16(bytes, kChannels * kBits / 8);
    PutU16(bytes, kBits);
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the result within 16 bits. Full scale is symmetric, -32767 to
        // 32767, and 0.5 becomes 16384.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
        PutU16(bytes, static_cast<uint16_t>(v));
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace artgen
