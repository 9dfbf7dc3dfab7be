#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/audio/audio.h"

namespace engine::web {

// One-shot clips through WebAudio (web_library.js decodes each clip once; nothing plays before
// the first activating gesture or while the page is hidden).
class WebAudio : public Audio {
  public:
    // `clipFile` finds a clip's packaged file, by its page-relative address ("Sounds/merge_3"
    // -> "Sounds/merge_3.wav").
    explicit WebAudio(std::function<std::optional<std::string>(std::string_view)> clipFile)
        : clipFile_(std::move(clipFile)) {}

    void PlayOneShot(std::string_view clipPath, float volume) override;
    void Prepare(std::string_view clipPath) override;

  private:
    std::function<std::optional<std::string>(std::string_view)> clipFile_;
};

}  // namespace engine::web
