#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

struct GeneratorOptions {
    std::filesystem::path outDir;  // receives UI/... and Sounds/...
    std::string fontPath;          // a Noto Sans CJK collection (.ttc)
};

struct GeneratorReport {
    int sprites = 0;
    int clips = 0;
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

// Paints every skin's sprites, the language-specific pictures and the sound clips.
GeneratorReport GenerateAssets(const GeneratorOptions& options);

}  // namespace artgen
