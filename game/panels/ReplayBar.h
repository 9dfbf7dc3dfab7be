#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "engine/scene/component.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine
namespace records {
class ReplayPlayback;
}

// The bar over the play screen while a replay plays: how far the replay has got, its speed (1x,
// 2x or 4x, the chosen one marked) and a button to leave it. It shows whenever a replay plays,
// until it is left, and hides the play screen's pause control meanwhile: a replay is left, not
// paused. When the replay reaches its end, its end card shows the round's score with Watch
// again and Close.
class ReplayBar : public engine::Copyable<ReplayBar, engine::Behaviour> {
  public:
    static constexpr size_t kSpeedCount = 3;

    // The replay being watched, or null; bound by the composition root.
    std::function<records::ReplayPlayback*()> m_Playback;

    // The part that shows; this behaviour's own object stays active to watch for replays.
    engine::SceneObject* m_Bar = nullptr;
    // Grows from the left end of a track m_TrackWidth wide, centred on the fill's parent.
    engine::Image* m_Fill = nullptr;
    float m_TrackWidth = 240;
    // The speed buttons, in the order of ReplayPlayback::kSpeeds.
    std::array<engine::Image*, kSpeedCount> m_Speeds{};
    engine::SceneObject* m_Pause = nullptr;
    // The end card and its score.
    engine::SceneObject* m_End = nullptr;
    engine::TextLabel* m_EndScore = nullptr;
    // Plays the finished replay's round again from its start; bound by the composition root.
    std::function<void()> m_WatchAgain;

    void Update(float deltaTime) override;

    // The speed buttons and the leave button.
    void ChooseSpeed(size_t index);
    void Leave();
    // The end card's Watch again.
    void WatchAgain();

  private:
    records::ReplayPlayback* Watched() const;
    // Shows or hides the bar as a replay plays or not, and its progress and speed.
    void Follow();
    void ShowProgress(const records::ReplayPlayback& playback);

    static constexpr size_t kNoSpeed = kSpeedCount;

    bool m_Shown = false;
    bool m_EndShown = false;
    // The speed button marked chosen; kNoSpeed before the bar shows.
    size_t m_ShownSpeed = kNoSpeed;
};
