#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One-shot playback of packaged clips ("Sounds/merge_3").
class Audio {
  public:
    virtual ~Audio() = default;
    virtual void PlayOneShot(std::string_view clipPath, float volume = 1.0f) = 0;
};

// Plays nothing and remembers what it was asked to play (headless runs and tests).
class RecordingAudio : public Audio {
  public:
    void PlayOneShot(std::string_view clipPath, float /*volume*/) override {
        played.emplace_back(clipPath);
    }
    std::vector<std::string> played;
};

}  // namespace engine
