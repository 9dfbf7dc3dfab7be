#pragma once

#include <SDL.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

// One-shot clips mixed on SDL's own audio device (the clips are WAV files: no codec library
// is loaded). A clip path ("Sounds/merge_3") becomes a file through the resolver; a clip is
// decoded and converted to the device's format on its first play and kept for the next.
// Up to kVoices clips sound at once; a play with every voice busy is dropped rather than
// cutting another short. Without an audio device (or with SDL's dummy driver) it says so once
// in the log and stays silent; a missing or broken clip is logged once and skipped.
class SdlAudio : public Audio {
  public:
    using ClipResolver = std::function<std::optional<std::string>(std::string_view clipPath)>;
    static constexpr int kVoices = 16;

    explicit SdlAudio(ClipResolver resolver);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void PlayOneShot(std::string_view clipPath, float volume = 1.0f) override;

    // False when no audio device could be opened; plays are then ignored.
    bool HasDevice() const { return device_ != 0; }
    size_t CachedClipCount() const { return clips_.size(); }

  private:
    using Samples = std::vector<Uint8>;  // in the device's format
    struct Voice {
        const Samples* clip = nullptr;  // null when the voice is free
        size_t position = 0;            // bytes played
        int volume = SDL_MIX_MAXVOLUME;
    };

    const Samples* Clip(std::string_view clipPath);
    std::optional<Samples> Decode(const std::string& file, std::string& why) const;
    static void Mix(void* self, Uint8* stream, int bytes);

    ClipResolver resolver_;
    bool audioStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    std::map<std::string, Samples, std::less<>> clips_;  // nodes stay put while voices play them
    std::set<std::string, std::less<>> failedClips_;
    std::array<Voice, kVoices> voices_{};  // guarded by the device lock
};

}  // namespace engine
