#pragma once

#include <cstdint>

#include "game/board/rules/BoardRules.h"
#include "game/board/rules/RoundStreams.h"

struct GameScene;

namespace tumblorax {

// A round's settings as the board plays it: the rules' configuration and the timings that set
// how many frames the board waits for its slides.
struct FastSettings {
    rules::Config config;
    float step = 1.0f / 30.0f;
    float brickSeconds = 0.5f;
    float coinSeconds = 1.0f;
    bool tutorialComplete = true;
};

// The settings a round of `mode` starts with in the started `game`; `frameStep` is its fixed
// frame time.
FastSettings ReadFastSettings(GameScene& game, float frameStep, int mode);

// The board's states as the frame tick dispatches on them.
enum class FastPhase { CourseHandle, StartWait, Handle, Tween, Check, BonusClear, Notice, Over };

bool WaitsForAShot(FastPhase phase);

// One round, frame by frame: the board tick's dispatch with the rules doing the board's work
// and frame numbers standing in for the tweens (slides, the bonus clear's waits, the board's
// descent and its approach, the bottom-line test in every input frame). The round draws from
// the streams of its seed, as the board does: for the same inputs at the same frames it reaches
// the same state as the scene-based board.
class FastRound {
  public:
    FastRound(const FastSettings& settings, uint64_t roundSeed, int lastColumn);

    const rules::Round& Round() const { return round_; }
    FastPhase State() const { return phase_; }
    // Frames run so far.
    long Frame() const { return frame_; }
    // The big-number notice is closed: play waits for the next shot.
    void CloseNotice() { phase_ = FastPhase::StartWait; }

    // One frame; `release` is the column of a released press, or -1. True when the board's
    // bricks may have changed.
    bool RunFrame(int release);

  private:
    void Shoot(int column);
    void BricksMoveFrom(long frame);
    void Check();
    void StartBonusClear(const rules::Events& events);
    void Movement();

    const FastSettings& s_;
    rules::RoundStreams draws_;
    rules::Round round_;
    FastPhase phase_ = FastPhase::StartWait;
    long frame_ = 0;
    long brickFrames_ = 0;
    long coinFrames_ = 0;
    long bricksFreeAt_ = 0;
    long coinFreeAt_ = 0;
    long bonusEndsAt_ = 0;
    bool liftToTop_ = false;
    float contentY_ = 0;
};

}  // namespace tumblorax
