#include "app/sim_fast.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/board/Brick.h"
#include "game/board/GamePlayManager.h"
#include "game/board/MoneyManager.h"
#include "game/board/rules/BoardRules.h"
#include "game/board/rules/RoundSeeds.h"
#include "game/board/rules/RoundStreams.h"
#include "game/progress/GameDataManager.h"
#include "game/scene/game_scene.h"

namespace tumblorax {
namespace {

// A round gives up after this many frames, as Autoplay does.
constexpr long kMaxFramesPerRound = 30L * 60 * 60;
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

struct Settings {
    rules::Config config;
    float step = 1.0f / 30.0f;
    float brickSeconds = 0.5f;
    float coinSeconds = 1.0f;
    bool tutorialComplete = true;
};

Settings ReadSettings(GameScene& game, float frameStep, int mode) {
    GameDataManager& data = *GameDataManager::Instance();
    // What starting a round of `mode` sets: its push-back and descent speed.
    data.GameModeInit(mode);
    const GamePlayManager& board = *game.play.board;
    Settings s;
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

// The board's states as the frame tick dispatches on them.
enum class Phase { CourseHandle, StartWait, Handle, Tween, Check, BonusClear, Notice, Over };

bool WaitsForAShot(Phase phase) {
    return phase == Phase::Handle || phase == Phase::StartWait || phase == Phase::CourseHandle;
}

// One round, frame by frame: the board tick's dispatch with the rules doing the board's work
// and frame numbers standing in for the tweens. The round draws from the streams of its seed,
// as the board does.
class FastRound {
  public:
    FastRound(const Settings& settings, uint64_t roundSeed, int lastColumn)
        : s_(settings), draws_(roundSeed) {
        round_.speed = s_.config.baseSpeed;
        round_.lastColumn = lastColumn;
        round_.tutorialComplete = s_.tutorialComplete;
        round_.next = rules::NextValue(round_, s_.config, draws_.NextWaiting());
        phase_ = s_.tutorialComplete ? Phase::StartWait : Phase::CourseHandle;
        brickFrames_ = TweenFrames(s_.brickSeconds, s_.step);
        coinFrames_ = TweenFrames(s_.coinSeconds, s_.step);
    }

    const rules::Round& Round() const { return round_; }
    Phase State() const { return phase_; }
    // The big-number notice is closed: play waits for the next shot.
    void CloseNotice() { phase_ = Phase::StartWait; }

    // One frame; `release` is the column of a released press, or -1. True when the board's
    // bricks may have changed.
    bool RunFrame(int release) {
        const bool changes = phase_ == Phase::Check || (release >= 0 && WaitsForAShot(phase_));
        switch (phase_) {
            case Phase::CourseHandle:
                if (release >= 0) {
                    Shoot(kMiddleColumn);
                    round_.tutorialComplete = true;
                    phase_ = Phase::Handle;
                }
                break;
            case Phase::StartWait:
                if (release >= 0) {
                    Shoot(release);
                    phase_ = Phase::Tween;
                }
                break;
            case Phase::Handle:
                if (rules::ReachesBottomLine(round_, contentY_)) {
                    phase_ = Phase::Over;
                    break;
                }
                if (release >= 0) {
                    Shoot(release);
                    phase_ = Phase::Tween;
                }
                Movement();
                break;
            case Phase::BonusClear:
                if (frame_ < bonusEndsAt_)
                    break;
                phase_ = Phase::Tween;
                [[fallthrough]];
            case Phase::Tween:
                if (frame_ >= bricksFreeAt_)
                    phase_ = Phase::Check;
                Movement();
                break;
            case Phase::Check:
                Check();
                Movement();
                break;
            case Phase::Notice:
            case Phase::Over:
                break;
        }
        ++frame_;
        return changes;
    }

  private:
    void Shoot(int column) {
        rules::Events events;
        rules::Shoot(round_, s_.config, column, draws_.NextWaiting(), events);
        BricksMoveFrom(frame_);
    }

    // Brick slides started by this frame's tick: the board waits until they are over.
    void BricksMoveFrom(long frame) {
        bricksFreeAt_ = std::max(bricksFreeAt_, frame + brickFrames_);
    }

    void Check() {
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
                phase_ = Phase::Tween;
                break;
            case rules::PassEnd::Paused:
                phase_ = Phase::Notice;
                break;
            case rules::PassEnd::BonusClear:
                StartBonusClear(events);
                break;
            case rules::PassEnd::Stable:
                if (rules::ReachesBottomLine(round_, contentY_)) {
                    phase_ = Phase::Over;
                    break;
                }
                events.clear();
                rules::FinishStable(round_, s_.config, draws_.CoinColumns(), events);
                phase_ = std::ranges::any_of(events,
                                             [](const rules::Event& e) {
                                                 return e.kind == rules::Event::Kind::NoticeDue;
                                             })
                             ? Phase::Notice
                             : Phase::Handle;
                break;
        }
    }

    // The board lifts (a tween from this frame's tick), the numbered bricks drop once it is up,
    // a routine waits for the last drop, the remaining bricks close up (slides started from a
    // routine, so from the next frame on), and a second routine hands back to the passes.
    void StartBonusClear(const rules::Events& events) {
        phase_ = Phase::BonusClear;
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
    void Movement() {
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

    const Settings& s_;
    rules::RoundStreams draws_;
    rules::Round round_;
    Phase phase_ = Phase::StartWait;
    long frame_ = 0;
    long brickFrames_ = 0;
    long coinFrames_ = 0;
    long bricksFreeAt_ = 0;
    long coinFreeAt_ = 0;
    long bonusEndsAt_ = 0;
    bool liftToTop_ = false;
    float contentY_ = 0;
};

int PickColumn(const rules::Round& round, BotKind bot, rules::Random& random) {
    if (bot == BotKind::Random)
        return random.Range(0, rules::kColumns);
    std::vector<int> matching, shortest;
    size_t shortestLength = SIZE_MAX;
    for (int column = 0; column < rules::kColumns; ++column) {
        const rules::Column& cells = round.columns[static_cast<size_t>(column)];
        if (!cells.empty() && cells.back().value == round.next)
            matching.push_back(column);
        if (cells.size() < shortestLength) {
            shortestLength = cells.size();
            shortest.clear();
        }
        if (cells.size() == shortestLength)
            shortest.push_back(column);
    }
    const auto& choices = matching.empty() ? shortest : matching;
    return choices[static_cast<size_t>(random.Range(0, static_cast<int>(choices.size())))];
}

int LargestBrick(const rules::Round& round) {
    int largest = 0;
    for (const rules::Column& cells : round.columns) {
        for (const rules::Cell& cell : cells)
            largest = std::max(largest, cell.value);
    }
    return largest;
}

}  // namespace

void AutoplayFast(GameScene& game, float frameStep, int rounds, int mode, BotKind bot,
                  uint64_t seed, const std::function<void(int round, const RoundResult&)>& report) {
    Settings settings = ReadSettings(game, frameStep, mode);
    rules::SeededRandom botRandom(seed);
    rules::RoundSeeds roundSeeds(seed);
    int lastColumn = -1;
    for (int roundNumber = 1; roundNumber <= rounds; ++roundNumber) {
        FastRound round(settings, roundSeeds.NextRoundSeed(), lastColumn);
        RoundResult result;
        Phase previous = round.State();
        int pressedColumn = -1;
        // The largest brick is looked at every frame, as Autoplay does; it is only counted
        // again after a frame that may have changed the board.
        bool boardChanged = true;
        int largest = 0;
        for (; result.frames < kMaxFramesPerRound; ++result.frames) {
            const Phase state = round.State();
            if (state == Phase::Over)
                break;
            if (state == Phase::Notice)
                round.CloseNotice();
            if (state == Phase::Handle && previous != Phase::Handle)
                result.merges += round.Round().mergesSinceShot;
            previous = state;
            int release = -1;
            if (pressedColumn >= 0) {
                release = pressedColumn;
                pressedColumn = -1;
                ++result.shots;
            } else if (WaitsForAShot(state)) {
                pressedColumn = PickColumn(round.Round(), bot, botRandom);
            }
            if (boardChanged)
                largest = LargestBrick(round.Round());
            result.largestBrick = std::max(result.largestBrick, largest);
            boardChanged = round.RunFrame(release);
        }
        result.score = round.Round().score;
        result.boardCoins = round.Round().roundCoins;
        lastColumn = round.Round().lastColumn;
        settings.tutorialComplete = true;
        report(roundNumber, result);
    }
}

}  // namespace tumblorax
