#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One-shot playback of packaged clips ("Sounds/merge_3").
class Audio {
  public:
    virtual ~Audio() = default;
    virtual void PlayOneShot(std::string_view clipPath, float volume = 1.0f) = 0;
    // Gets a clip ready, so that its first play is not late where clips arrive over a network
    // (the page fetches and decodes it once the first frame is up); plays nothing.
    virtual void Prepare(std::string_view /*clipPath*/) {}
};

// Plays nothing and remembers what it was asked to play (headless runs and tests): the last
// kKeptClips clips in order, and how often each clip was played. Its memory stays bounded
// however long a run plays.
class RecordingAudio : public Audio {
  public:
    static constexpr size_t kKeptClips = 64;

    void PlayOneShot(std::string_view clipPath, float /*volume*/) override {
        if (played.size() >= kKeptClips)
            played.erase(played.begin());
        played.emplace_back(clipPath);
        ++counts[std::string(clipPath)];
    }
    std::vector<std::string> played;  // oldest first
    std::map<std::string, long, std::less<>> counts;
};

}  // namespace engine
