#include "app/fast_round.h"

#include <algorithm>
#include <cmath>

#include "game/board/Brick.h"
#include "game/board/GamePlayManager.h"
#include "game/board/MoneyManager.h"
#include "game/progress/GameDataManager.h"
#include "game/scene/game_scene.h"

namespace tumblorax {
namespace {

// The tween facility's and the routines' tolerance at the end of a span.
constexpr float kTimeEpsilon = 1e-5f;
// The board content covers this share of the remaining distance to its target every frame.
constexpr float kDescentApproach = 0.3f;
// The bonus clear: the lift, and the wait after the close-up before the passes go on.
constexpr float kBonusLiftSeconds = 0.2f;
constexpr float kBonusSettleSeconds = 0.2f;
// The column the tutorial shot always goes into.
constexpr int kMiddleColumn = 2;

// Frames a tween of `seconds` advances in before it completes, as the tween facility steps it.
long TweenFrames(float seconds, float step) {
    float elapsed = 0;
    for (long frames = 1;; ++frames) {
        if (!(step < seconds - elapsed - kTimeEpsilon))
            return frames;
        elapsed += step;
    }
}

// Frames a timed routine of `seconds` accumulates before it fires.
long RoutineFrames(float seconds, float step) {
    float elapsed = 0;
    for (long frames = 1;; ++frames) {
        elapsed += step;
        if (elapsed >= seconds - kTimeEpsilon)
            return frames;
    }
}

}  // namespace

FastSettings ReadFastSettings(GameScene& game, float frameStep, int mode) {
    GameDataManager& data = *GameDataManager::Instance();
    // What starting a round of `mode` sets: its push-back and descent speed.
    data.GameModeInit(mode);
    const GamePlayManager& board = *game.play.board;
    FastSettings s;
    s.config.maxValue = board.m_MaxValue;
    s.config.maxValueScore = board.m_MaxValueScore;
    s.config.hitValue = data.HitValue();
    s.config.combineValue = data.CombineValue();
    s.config.coinAfterMerges = board.m_GiveMoneyForCombineTimes;
    s.config.speedLevels = data.GameMode() == 1;
    s.config.baseSpeed = data.m_DownSpeedDef;
    for (const ValuePer& row : data.ValueList())
        s.config.nextValues.push_back({row.Value, row.Per});
    s.step = frameStep;
    if (const Brick* brick = game.play.brickTemplate->GetComponent<Brick>())
        s.brickSeconds = brick->m_Time;
    s.coinSeconds = game.play.money->m_Time;
    s.tutorialComplete = data.Course();
    return s;
}

bool WaitsForAShot(FastPhase phase) {
    return phase == FastPhase::Handle || phase == FastPhase::StartWait ||
           phase == FastPhase::CourseHandle;
}

FastRound::FastRound(const FastSettings& settings, uint64_t roundSeed, int lastColumn)
    : s_(settings), draws_(roundSeed) {
    round_.speed = s_.config.baseSpeed;
    round_.lastColumn = lastColumn;
    round_.tutorialComplete = s_.tutorialComplete;
    round_.next = rules::NextValue(round_, s_.config, draws_.NextWaiting());
    phase_ = s_.tutorialComplete ? FastPhase::StartWait : FastPhase::CourseHandle;
    brickFrames_ = TweenFrames(s_.brickSeconds, s_.step);
    coinFrames_ = TweenFrames(s_.coinSeconds, s_.step);
}

bool FastRound::RunFrame(int release) {
    const bool changes = phase_ == FastPhase::Check || (release >= 0 && WaitsForAShot(phase_));
    switch (phase_) {
        case FastPhase::CourseHandle:
            if (release >= 0) {
                Shoot(kMiddleColumn);
                round_.tutorialComplete = true;
                phase_ = FastPhase::Handle;
            }
            break;
        case FastPhase::StartWait:
            if (release >= 0) {
                Shoot(release);
                phase_ = FastPhase::Tween;
            }
            break;
        case FastPhase::Handle:
            if (rules::ReachesBottomLine(round_, contentY_)) {
                phase_ = FastPhase::Over;
                break;
            }
            if (release >= 0) {
                Shoot(release);
                phase_ = FastPhase::Tween;
            }
            Movement();
            break;
        case FastPhase::BonusClear:
            if (frame_ < bonusEndsAt_)
                break;
            phase_ = FastPhase::Tween;
            [[fallthrough]];
        case FastPhase::Tween:
            if (frame_ >= bricksFreeAt_)
                phase_ = FastPhase::Check;
            Movement();
            break;
        case FastPhase::Check:
            Check();
            Movement();
            break;
        case FastPhase::Notice:
        case FastPhase::Over:
            break;
    }
    ++frame_;
    return changes;
}

void FastRound::Shoot(int column) {
    rules::Events events;
    rules::Shoot(round_, s_.config, column, draws_.NextWaiting(), events);
    BricksMoveFrom(frame_);
}

// Brick slides started by this frame's tick: the board waits until they are over.
void FastRound::BricksMoveFrom(long frame) {
    bricksFreeAt_ = std::max(bricksFreeAt_, frame + brickFrames_);
}

void FastRound::Check() {
    round_.coin.sliding = frame_ < coinFreeAt_;
    rules::Events events;
    const rules::PassEnd end = rules::RunPass(round_, s_.config, events);
    for (const rules::Event& e : events) {
        using Kind = rules::Event::Kind;
        if (e.kind == Kind::Moved || e.kind == Kind::Slides || e.kind == Kind::Survives)
            BricksMoveFrom(frame_);
        if (e.kind == Kind::CoinMoved)
            coinFreeAt_ = frame_ + coinFrames_;
    }
    switch (end) {
        case rules::PassEnd::Slides:
            phase_ = FastPhase::Tween;
            break;
        case rules::PassEnd::Paused:
            phase_ = FastPhase::Notice;
            break;
        case rules::PassEnd::BonusClear:
            StartBonusClear(events);
            break;
        case rules::PassEnd::Stable:
            if (rules::ReachesBottomLine(round_, contentY_)) {
                phase_ = FastPhase::Over;
                break;
            }
            events.clear();
            rules::FinishStable(round_, s_.config, draws_.CoinColumns(), events);
            phase_ = std::ranges::any_of(events,
                                         [](const rules::Event& e) {
                                             return e.kind == rules::Event::Kind::NoticeDue;
                                         })
                         ? FastPhase::Notice
                         : FastPhase::Handle;
            break;
    }
}

// The board lifts (a tween from this frame's tick), the numbered bricks drop once it is up,
// a routine waits for the last drop, the remaining bricks close up (slides started from a
// routine, so from the next frame on), and a second routine hands back to the passes.
void FastRound::StartBonusClear(const rules::Events& events) {
    phase_ = FastPhase::BonusClear;
    float wait = 0.5f;
    bool anyLeft = false;
    for (const rules::Event& e : events) {
        if (e.kind == rules::Event::Kind::Dropped)
            wait = std::max(wait, e.amount + 0.5f);
        anyLeft = anyLeft || e.kind == rules::Event::Kind::Moved;
    }
    const long lifted = frame_ + TweenFrames(kBonusLiftSeconds, s_.step) - 1;
    const long closedUp = lifted + RoutineFrames(wait, s_.step);
    if (anyLeft)
        bricksFreeAt_ = std::max(bricksFreeAt_, closedUp + 1 + brickFrames_);
    bonusEndsAt_ = closedUp + RoutineFrames(kBonusSettleSeconds, s_.step) + 1;
    liftToTop_ = true;
}

// One frame of descent, and the board content's approach to it.
void FastRound::Movement() {
    if (liftToTop_) {
        // The lift of the bonus clear takes the content to the top whatever the approach did.
        liftToTop_ = false;
        rules::Descend(round_, s_.step);
        contentY_ = 0;
        return;
    }
    rules::Descend(round_, s_.step);
    const float target = -std::trunc(round_.descent);
    contentY_ = contentY_ + (target - contentY_) * kDescentApproach;
}

}  // namespace tumblorax
