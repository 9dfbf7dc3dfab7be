#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/frame_slices.h"
#include "game/round/Review.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine
namespace records {
class ReplayPlayback;
}
class AimGuide;
class GamePlayManager;
class LocalizationLable;

// The coach's review of a watched round: asked for with the bulb over a replay, the search goes
// over the round's shots (on the worker thread where there is one, a slice of each frame where
// there is not) while a strip over the top of the screen shows how far it has got; then the replay
// stops before each shot the search marked, shows the column played and the better one with how
// much better it was, and goes on when the player says so. Stopping holds the board's own steps
// only, so the replay still plays out exactly.
class ReviewCoach : public engine::Copyable<ReviewCoach, engine::Behaviour> {
  public:
    // Working time the review may take, in all; the shots not weighed by then are left out.
    static constexpr std::chrono::milliseconds kBudget{20000};
    // Work done in one displayed frame where the review runs in slices.
    static constexpr std::chrono::microseconds kSlice{4000};
    // How long the strip says there is nothing to point out.
    static constexpr float kNothingSeconds = 3.0f;

    // The replay being watched, or null; bound by the composition root.
    std::function<records::ReplayPlayback*()> m_Playback;
    GamePlayManager* m_Board = nullptr;
    // Where the shot went, and where the search would have put it.
    AimGuide* m_Played = nullptr;
    AimGuide* m_Better = nullptr;
    engine::SceneObject* m_Strip = nullptr;
    LocalizationLable* m_Text = nullptr;
    engine::SceneObject* m_Track = nullptr;
    engine::Image* m_Fill = nullptr;
    float m_TrackWidth = 400;
    engine::SceneObject* m_GoOn = nullptr;
    // The bulb that asks for the review, shown while a replay plays without one.
    engine::SceneObject* m_Ask = nullptr;
    ReviewLimits m_Limits;

    ReviewCoach() = default;
    // A copy reviews nothing yet.
    ReviewCoach(const ReviewCoach& other);
    ReviewCoach& operator=(const ReviewCoach&) = delete;
    ~ReviewCoach() override;

    void OnCopied(const engine::CopyMap& map) override;
    void Update(float deltaTime) override;
    // The bulb's press: the watched round is reviewed (at once when it was before).
    void Ask();
    // The stop's Go on.
    void GoOn();

    // The marks of the round last reviewed (empty while its review runs).
    const std::vector<ReviewMark>& Marks() const { return m_Marks; }
    bool Reviewing() const { return m_Work != nullptr; }
    // The replay waits at a marked shot.
    bool Stopped() const { return m_Stopped; }

  private:
    struct Work;
    struct Stop {
        int frame = 0;
        ReviewMark mark;
    };
    void Begin(const records::ReplayPlayback& playback);
    std::vector<Stop> StopsOf(const std::vector<ReviewMark>& marks) const;
    void ShowStrip(const char* key, std::string value);
    void Reviewed(std::vector<ReviewMark> marks);
    void StopAt(const Stop& stop);
    void Hold(bool held);
    void Reset();
    void ShowProgress(double progress);
    void ShowGuide(AimGuide* guide, int column);

    std::shared_ptr<Work> m_Work;
    FrameSlices m_Slices;
    const records::ReplayPlayback* m_Watched = nullptr;
    int m_ReviewedId = -1;
    // The step of each of the watched round's shots.
    std::vector<int> m_ShotFrames;
    std::vector<ReviewMark> m_Marks;
    std::vector<Stop> m_Stops;
    size_t m_NextStop = 0;
    bool m_Stopped = false;
    bool m_Asked = false;
    float m_NothingLeft = 0;
    std::shared_ptr<ReviewCoach*> m_Self = std::make_shared<ReviewCoach*>(this);
};
