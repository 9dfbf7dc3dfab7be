#include "engine/backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {
namespace {
constexpr int kMixChannels = 16;
}

SdlAudio::SdlAudio(ClipResolver resolver) : resolver_(std::move(resolver)) {
    audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audioStarted_) {
        log::Warn(std::string("No audio: ") + SDL_GetError() + "; sound stays silent");
        return;
    }
    open_ = Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (!open_) {
        log::Warn(std::string("No audio device: ") + Mix_GetError() + "; sound stays silent");
        return;
    }
    Mix_AllocateChannels(kMixChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::string_view(driver) == "dummy") {
        log::Info("Audio uses SDL's dummy driver: sound is silent");
    }
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_)
            Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (audioStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::PlayOneShot(std::string_view clipPath, float volume) {
    if (!open_)
        return;
    Mix_Chunk* chunk = Chunk(clipPath);
    if (!chunk)
        return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    // Every channel busy: this one-shot is dropped rather than cutting another short.
    if (channel < 0)
        return;
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

Mix_Chunk* SdlAudio::Chunk(std::string_view clipPath) {
    if (auto it = chunks_.find(clipPath); it != chunks_.end())
        return it->second;
    if (failedClips_.count(clipPath))
        return nullptr;
    const std::optional<std::string> file = resolver_ ? resolver_(clipPath) : std::nullopt;
    Mix_Chunk* chunk = file ? Mix_LoadWAV(file->c_str()) : nullptr;
    if (!chunk) {
        log::Error("Cannot play clip '" + std::string(clipPath) +
                   (file ? "': " + std::string(Mix_GetError()) : "': no such clip"));
        failedClips_.emplace(clipPath);
        return nullptr;
    }
    chunks_.emplace(std::string(clipPath), chunk);
    return chunk;
}

}  // namespace engine
