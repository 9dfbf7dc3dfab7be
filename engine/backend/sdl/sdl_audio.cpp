/*
 * Plays short WAV clips by mixing them in SDL's audio callback. PlayOneShot gets a converted clip
 * from the cache, or loads it, and puts it in a free voice; Mix, on SDL's audio thread, adds the
 * voices to the output and frees those that have ended. The two sides meet in voices_, which is
 * why PlayOneShot takes the device lock. Clips stay cached for the life of the object, so a voice
 * can point at their samples without owning them.
 */
#include "engine/backend/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/log.h"

namespace engine {
namespace {
constexpr int kFrequency = 44100;
// At 44100 frames a second, 1024 frames last about 23 ms, which is roughly how long a new sound
// may wait for the next callback.
constexpr Uint16 kSamplesPerCallback = 1024;
}  // namespace

// A failure at either step leaves device_ at 0, the value PlayOneShot tests before it does
// anything.
SdlAudio::SdlAudio(ClipResolver resolver) : resolver_(std::move(resolver)) {
    audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audioStarted_) {
        log::Warn(std::string("No audio: ") + SDL_GetError() + "; sound stays silent");
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kFrequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kSamplesPerCallback;
    wanted.callback = &SdlAudio::Mix;
    wanted.userdata = this;
    // The device's own rate and format are taken as they are: clips are converted once.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_FORMAT_CHANGE);
    if (device_ == 0) {
        log::Warn(std::string("No audio device: ") + SDL_GetError() + "; sound stays silent");
        return;
    }
    // SDL opens a device paused. The callback starts from here on, when spec_ already holds the
    // format Mix reads.
    SDL_PauseAudioDevice(device_, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::string_view(driver) == "dummy") {
        log::Info("Audio uses SDL's dummy driver: sound is silent");
    }
}

// The device closes first because Mix uses voices_ and clips_, which are destroyed after this
// body. The subsystem has its own flag, since it can have started without a device.
SdlAudio::~SdlAudio() {
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);  // the mixer callback has stopped when this returns
    if (audioStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::PlayOneShot(std::string_view clipPath, float volume) {
    if (device_ == 0)
        return;
    // Loading and converting happen before the lock is taken, so a slow first play does not hold
    // up the audio callback.
    const Samples* clip = Clip(clipPath);
    if (!clip)
        return;
    // Maps 0..1 to SDL's 0..128, so a volume of 0.5 gives 64.
    const int level =
        static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME));
    SDL_LockAudioDevice(device_);
    auto free = std::find_if(voices_.begin(), voices_.end(),
                             [](const Voice& voice) { return voice.clip == nullptr; });
    if (free != voices_.end())
        *free = Voice{clip, 0, level};
    SDL_UnlockAudioDevice(device_);
}

// Both outcomes are remembered: a failed path is neither resolved nor read again, even if the file
// appears later. No lock is needed, as Mix reaches samples through voice pointers and never
// searches the map.
const SdlAudio::Samples* SdlAudio::Clip(std::string_view clipPath) {
    if (auto it = clips_.find(clipPath); it != clips_.end())
        return &it->second;
    if (failedClips_.count(clipPath))
        return nullptr;
    const std::optional<std::string> file = resolver_ ? resolver_(clipPath) : std::nullopt;
    std::string why = "no such clip";
    std::optional<Samples> samples = file ? Decode(*file, why) : std::nullopt;
    if (!samples) {
        log::Error("Cannot play clip '" + std::string(clipPath) + "': " + why);
        failedClips_.emplace(clipPath);
        return nullptr;
    }
    return &clips_.emplace(std::string(clipPath), std::move(*samples)).first->second;
}

// The WAV file's samples converted to the device's rate, format and channels.
std::optional<SdlAudio::Samples> SdlAudio::Decode(const std::string& file, std::string& why) const {
    SDL_AudioSpec source{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.c_str(), &source, &data, &length) == nullptr) {
        why = SDL_GetError();
        return std::nullopt;
    }
    SDL_AudioCVT cvt;
    // Negative means the conversion is impossible, 0 that the formats already match, and 1 that
    // SDL_ConvertAudio has to run.
    const int needed = SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq,
                                         spec_.format, spec_.channels, spec_.freq);
    if (needed < 0) {
        why = SDL_GetError();
        SDL_FreeWAV(data);
        return std::nullopt;
    }
    // SDL converts in place, and the data can grow on the way. The buffer therefore has room for
    // len_mult times the source: 1000 bytes with a multiplier of 4 take 4000.
    Samples samples(static_cast<size_t>(length) * std::max(cvt.len_mult, 1));
    std::memcpy(samples.data(), data, length);
    SDL_FreeWAV(data);
    if (needed == 1) {
        cvt.buf = samples.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            why = SDL_GetError();
            return std::nullopt;
        }
        // The result can be shorter than the working buffer. Without the cut, a voice would play
        // leftover bytes after the clip's end.
        samples.resize(static_cast<size_t>(cvt.len_cvt));
    } else {
        samples.resize(length);
    }
    samples.shrink_to_fit();
    return samples;
}

// The device's callback: silence, then every playing voice added at its volume.
void SdlAudio::Mix(void* self, Uint8* stream, int bytes) {
    auto& audio = *static_cast<SdlAudio*>(self);
    // The silent byte depends on the format, as unsigned samples rest at their middle value and
    // not at zero.
    std::memset(stream, audio.spec_.silence, static_cast<size_t>(bytes));
    for (Voice& voice : audio.voices_) {
        if (voice.clip == nullptr)
            continue;
        // A clip of 10000 bytes with callbacks of 4096 plays 4096, 4096 and then 1808 bytes, after
        // which its voice is reset and can be taken again.
        const size_t left = voice.clip->size() - voice.position;
        const size_t n = std::min(left, static_cast<size_t>(bytes));
        SDL_MixAudioFormat(stream, voice.clip->data() + voice.position, audio.spec_.format,
                           static_cast<Uint32>(n), voice.volume);
        voice.position += n;
        if (voice.position >= voice.clip->size())
            voice = Voice{};
    }
}

}  // namespace engine
