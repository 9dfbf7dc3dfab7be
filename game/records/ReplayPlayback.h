#pragma once

#include <functional>
#include <vector>

#include "game/records/RoundRecord.h"

namespace records {

// A replay being played in the game: hands the board each recorded input at its frame, at 1, 2
// or 4 simulation steps per displayed frame, and can be left at any time. While one plays, no
// ad is shown and the round is neither saved nor recorded.
class ReplayPlayback {
  public:
    static constexpr int kSpeeds[] = {1, 2, 4};

    explicit ReplayPlayback(RoundRecord record) : record_(std::move(record)) {}

    // Simulation steps per displayed frame: 1, 2 or 4.
    int Speed() const { return speed_; }
    // Takes 1, 2 or 4; any other value is ignored (and logged).
    void SetSpeed(int speed);
    // Board ticks played over the round's length, 0..1.
    float Progress() const;
    // Stops the replay and returns home; what the replay reached is not checked.
    void Leave();
    // The round being played.
    const RoundRecord& Record() const { return record_; }
    bool Finished() const { return finished_; }
    bool Left() const { return left_; }

    // Playing side, called by the records manager each board tick.
    // The inputs due before (or, with `late`, after) the board's tick `frame`, in order.
    std::vector<ReplayEvent> EventsAt(int frame, bool late);
    // The playback reached the recorded end (every event handed out and the round ended).
    void Finish() { finished_ = true; }
    int FramesPlayed() const { return framesPlayed_; }
    void SetFramesPlayed(int frames) { framesPlayed_ = frames; }

    // Bound by the records manager: applies a new speed, and leaves.
    std::function<void(int)> m_ApplySpeed;
    std::function<void()> m_OnLeave;

  private:
    RoundRecord record_;
    size_t nextEvent_ = 0;
    int framesPlayed_ = 0;
    int speed_ = 1;
    bool finished_ = false;
    bool left_ = false;
};

}  // namespace records
