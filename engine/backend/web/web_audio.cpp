/*
 * Looks up the packaged file for a clip path and passes it to the page's audio, to play or to
 * prepare.
 */
#include "engine/backend/web/web_audio.h"

#include <algorithm>

#include "engine/backend/web/web_js.h"
#include "engine/base/log.h"

namespace engine::web {

void WebAudio::PlayOneShot(std::string_view clipPath, float volume) {
    const auto file = clipFile_(clipPath);
    if (!file) {
        log::Error("Sound: no clip '" + std::string(clipPath) + "'");
        return;
    }
    tx_audio_play(file->c_str(), std::clamp(volume, 0.0f, 1.0f));
}

// An unknown clip is skipped without a log line here; PlayOneShot reports it.
void WebAudio::Prepare(std::string_view clipPath) {
    if (const auto file = clipFile_(clipPath))
        tx_audio_prepare(file->c_str());
}

}  // namespace engine::web
