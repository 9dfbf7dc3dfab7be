#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/audio.h"

struct Mix_Chunk;

namespace engine {

// One-shot clips through SDL_mixer. A clip path ("Sounds/merge_3") becomes a WAV file through
// the resolver; decoded clips are kept for the next play. Without an audio device (or with
// SDL's dummy driver) it says so once in the log and stays silent; a missing or broken clip is
// logged once and skipped.
class SdlAudio : public Audio {
  public:
    using ClipResolver = std::function<std::optional<std::string>(std::string_view clipPath)>;

    explicit SdlAudio(ClipResolver resolver);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void PlayOneShot(std::string_view clipPath, float volume = 1.0f) override;

    // False when no audio device could be opened; plays are then ignored.
    bool HasDevice() const { return open_; }
    size_t CachedClipCount() const { return chunks_.size(); }

  private:
    Mix_Chunk* Chunk(std::string_view clipPath);

    ClipResolver resolver_;
    bool audioStarted_ = false;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::set<std::string, std::less<>> failedClips_;
};

}  // namespace engine
