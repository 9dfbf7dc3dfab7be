/*
 * Plays the board's one-shot sounds and lets the platform ready them beforehand. The public play
 * methods choose a clip and hand it to Play, where the sound setting or an empty path can silence
 * it.
 */
#include "game/feedback/AudioManager.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "game/progress/GameDataManager.h"

void AudioManager::Awake() {
    SceneSingleton::Awake();
    Owner().SetActive(false);
    Owner().SetActive(true);
}

void AudioManager::PlayCombineAudio(int count) {
    if (m_Combine.empty())
        return;
    // The empty list has already returned, since clamp needs an upper bound not below 0. With 5
    // clips a count of 7 plays clip 4, and a negative count plays clip 0.
    const int last = static_cast<int>(m_Combine.size()) - 1;
    Play(m_Combine[static_cast<size_t>(std::clamp(count, 0, last))]);
}

void AudioManager::PlayCombineAudio() {
    if (!m_Combine.empty())
        Play(m_Combine.front());
}

void AudioManager::PlayHitAudio() {
    Play(m_Hit);
}

void AudioManager::PlayMoneyAudio() {
    Play(m_Money);
}

void AudioManager::PrepareClips() const {
    engine::Audio* audio = engine::HasCurrent() ? engine::Current().audio : nullptr;
    if (audio == nullptr)
        return;
    for (const std::string& clip : m_Combine)
        audio->Prepare(clip);
    for (const std::string* clip : {&m_Hit, &m_Money}) {
        if (!clip->empty())
            audio->Prepare(*clip);
    }
}

void AudioManager::Play(const std::string& clip) {
    if (!GameDataManager::Instance()->Audio() || clip.empty())
        return;
    if (engine::Audio* audio = engine::Current().audio)
        audio->PlayOneShot(clip);
}
