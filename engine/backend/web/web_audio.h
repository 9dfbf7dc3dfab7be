#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/audio/audio.h"

namespace engine::web {

// One-shot clips through WebAudio (web_library.js decodes each clip once; nothing plays before
// the first activating gesture or while the page is hidden).
class WebAudio : public Audio {
  public:
    // `clipFile` finds a clip's packaged file ("Sounds/merge_3" -> its path under `root`).
    WebAudio(std::function<std::optional<std::string>(std::string_view)> clipFile,
             std::filesystem::path root)
        : clipFile_(std::move(clipFile)), root_(std::move(root)) {}

    void PlayOneShot(std::string_view clipPath, float volume) override;

  private:
    std::function<std::optional<std::string>(std::string_view)> clipFile_;
    std::filesystem::path root_;
};

}  // namespace engine::web
