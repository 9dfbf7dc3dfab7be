#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// Writes samples (-1..1, clipped) as a 16-bit mono PCM WAV file; false and `error` on failure.
bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate,
              std::string& error);

}  // namespace artgen
