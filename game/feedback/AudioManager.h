#pragma once

#include <string>
#include <vector>

#include "game/core/scene_singleton.h"

// The board's sounds: merges in escalating order, landing bricks and coins, played only while
// sound is on. Clips are resource paths ("Sounds/merge_0").
class AudioManager : public SceneSingleton<AudioManager> {
  public:
    // Merge sounds: clip 0 for the first merge after a shot, clip 1 for the second, and so on.
    std::vector<std::string> m_Combine;
    std::string m_Hit;
    std::string m_Money;

    // Registers, then restarts its own object.
    void Awake() override;

    // The sound of the merge that follows `count` earlier merges since the last shot; merges
    // beyond the list repeat its last clip.
    void PlayCombineAudio(int count);
    void PlayCombineAudio();
    void PlayHitAudio();
    void PlayMoneyAudio();
    // Has the platform get every clip of the board ready before its first play.
    void PrepareClips() const;

  private:
    static void Play(const std::string& clip);
};
