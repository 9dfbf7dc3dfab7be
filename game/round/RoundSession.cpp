/*
 * Plays a round as a state machine over fixed steps. Step ends a wait that is due, applies the
 * outside action, then runs Tick, which acts by phase_. A shot starts a slide and sets Tween; once
 * bricksFreeAt_ is reached the phase turns to Check, where CheckPass runs the rules until the
 * board is stable and Handle takes the next shot. Rule events gather in scratch_ and Emit copies
 * them into events_, counting merges on the way. Waits are kept as absolute step numbers and
 * compared with tally_.ticks, which runs on through pauses.
 */
#include "game/round/RoundSession.h"

#include "game/round/RoundStateText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The tween facility's and the routines' tolerance at the end of a span.
constexpr float kTimeEpsilon = 1e-5f;
// The column the tutorial shot always goes into.
constexpr int kMiddleColumn = 2;

using Kind = rules::Event::Kind;

// Waiting for a shot counts as play; a pause, the continue offer and the end do not.
bool Playing(GameState phase) {
    return phase != GameState::Pause && phase != GameState::ContinueWait &&
           phase != GameState::GameOver && phase != GameState::None;
}

}  // namespace

// Counts steps until what is left of the span, less the tolerance, fits into one step. With 0.5 s
// at 1/30 s a step, 14 steps leave about 1/30 s, so the result is 15; a span of 0 still takes 1. A
// step of 0 would never use up a positive span.
long TweenSteps(float seconds, float step) {
    float elapsed = 0;
    for (long steps = 1;; ++steps) {
        if (!(step < seconds - elapsed - kTimeEpsilon))
            return steps;
        elapsed += step;
    }
}

// Adds the step before testing, so the result is at least 1; 0.2 s at 1/30 s gives 6. The
// tolerance keeps rounding in the float sum from costing an extra step.
long RoutineSteps(float seconds, float step) {
    float elapsed = 0;
    for (long steps = 1;; ++steps) {
        elapsed += step;
        if (elapsed >= seconds - kTimeEpsilon)
            return steps;
    }
}

RoundSession::RoundSession(const RoundSetup& setup, uint64_t seed)
    : RoundSession(std::make_shared<const RoundSetup>(setup), seed) {}

RoundSession::RoundSession(std::shared_ptr<const RoundSetup> setup, uint64_t seed)
    : setup_(std::move(setup)), streams_(seed) {
    const RoundSetup& s = *setup_;
    round_.speed = s.config.baseSpeed;
    round_.tutorialComplete = !s.tutorial;
    // Counted values are the powers of two from 2 up; each gets a zero entry, so a snapshot lists
    // them even before such a brick exists.
    for (int k = 0; k < rules::kCountedValues; ++k)
        round_.counts[2 << k] = 0;
    round_.next = rules::NextValue(round_, s.config, streams_.NextWaiting());
    phase_ = s.tutorial ? GameState::CourseHandle : GameState::StartWait;
    hintShown_ = !s.tutorial;
    brickSteps_ = TweenSteps(s.brickSeconds, s.stepSeconds);
    coinSteps_ = TweenSteps(s.coinSeconds, s.stepSeconds);
    tally_.ticks = 0;
}

RoundSession RoundSession::WaitingAt(std::shared_ptr<const RoundSetup> setup,
                                     const rules::Round& round, const rules::RoundStreams& streams,
                                     float contentY) {
    // The constructor draws a waiting value from fresh streams; replacing both the round and the
    // streams discards that draw. The session's own step count starts at 0 again.
    RoundSession session(std::move(setup), streams.Seed());
    session.round_ = round;
    session.streams_ = streams;
    session.contentY_ = contentY;
    session.phase_ = round.tutorialComplete ? GameState::Handle : GameState::CourseHandle;
    session.hintShown_ = true;
    return session;
}

bool RoundSession::WaitsForShot() const {
    return phase_ == GameState::Handle || phase_ == GameState::StartWait ||
           phase_ == GameState::CourseHandle;
}

const RoundEvents& RoundSession::Step(const TickInput& input) {
    events_.clear();
    // Runs before the action so that a pause taken on the very step a wait ends is applied last
    // and holds; the other way round, the wait's end would have to undo it.
    EndDueWait();
    if (input.action != RoundAction::None)
        ApplyAction(input.action);
    if (!Ended())
        Tick(input.shot);
    return events_;
}

const RoundEvents& RoundSession::Apply(RoundAction action) {
    events_.clear();
    EndDueWait();
    ApplyAction(action);
    return events_;
}

void RoundSession::ApplyAction(RoundAction action) {
    if (Ended())
        return;
    switch (action) {
        case RoundAction::None:
            return;
        case RoundAction::Pause:
            held_ = true;
            phase_ = GameState::Pause;
            return;
        // Without a running wait, a round that has not had its opening shot goes back to
        // StartWait; otherwise it re-enters through Tween, so slides finish and a pass runs before
        // the next shot is taken.
        case RoundAction::Resume:
            held_ = false;
            // A bonus clear or a continue's lift still running goes on holding the round.
            if (playOnAt_ >= 0)
                phase_ = waitPhase_;
            else
                phase_ = hintShown_ ? GameState::StartWait : GameState::Tween;
            return;
        case RoundAction::NoticeClosed:
            held_ = false;
            // The board stands still after the notice until a shot is fired, as at the start of a
            // round.
            hintShown_ = round_.tutorialComplete;
            phase_ = round_.tutorialComplete ? GameState::StartWait : GameState::CourseHandle;
            return;
        case RoundAction::ContinueAccepted: {
            // The continue's video pauses the round (and the player may pause it again while
            // the video plays): the offer stays open under the pause, and its answer counts.
            if (!offerOpen_ || round_.continueUsed)
                return;
            offerOpen_ = false;
            held_ = false;
            scratch_.clear();
            rules::Continue(round_, scratch_);
            Emit(scratch_);
            // The board lifts to the top (a tween started after this step's tick), then plays on.
            contentY_ = 0;
            // Taken before step T, the action sees ticks equal to T, so a lift of 15 steps lets
            // play go on at step T + 15.
            playOnAt_ = tally_.ticks + TweenSteps(setup_->continueLiftSeconds, setup_->stepSeconds);
            waitPhase_ = GameState::ContinueWait;
            return;
        }
        case RoundAction::ContinueDeclined:
            if (offerOpen_)
                End();
            return;
        case RoundAction::End:
            End();
            return;
    }
}

void RoundSession::Tick(int shot) {
    // The number of this step, from 0. The count is already one ahead from here on, which is why
    // the methods Tick calls use ticks - 1 for the current step.
    const long step = tally_.ticks++;
    if (resolving_) {
        resolving_ = false;
        // The resolution comes one step after the pass that settled the board, before this step's
        // shot or descent can change it. If the phase has left Handle meanwhile, no event is sent,
        // and the flag is spent either way.
        if (phase_ == GameState::Handle) {
            RoundEvent& resolved = events_.emplace_back();
            resolved.kind = RoundEvent::Kind::ShotResolved;
            if (snapshotsOnResolve_)
                resolved.resolution.snapshot = Snapshot();
            resolved.resolution.score = round_.score;
            resolved.resolution.continueUsed = round_.continueUsed;
        }
    }
    const bool fires = shot >= 0 && shot < rules::kColumns;
    switch (phase_) {
        case GameState::CourseHandle:
            round_.mergesSinceShot = 0;
            if (fires) {
                // The pressed column is ignored. Shoot leaves the phase at Tween, so Handle must
                // be set after it; no pass runs for this shot and it resolves on the next step.
                Shoot(kMiddleColumn);
                round_.tutorialComplete = true;
                phase_ = GameState::Handle;
                resolving_ = true;
            }
            break;
        case GameState::StartWait:
            round_.mergesSinceShot = 0;
            if (fires) {
                hintShown_ = false;
                Shoot(shot);
            }
            break;
        case GameState::Handle:
            // The line is tested ahead of the shot: a press on the step the board reaches it fires
            // nothing.
            if (BottomLine())
                break;
            round_.mergesSinceShot = 0;
            if (fires)
                Shoot(shot);
            Movement();
            break;
        case GameState::Check:
            CheckPass();
            // A pass that ended the round leaves the board where it ended.
            if (!Ended())
                Movement();
            break;
        case GameState::Tween:
            // A shot at step 100 with slides of 15 steps sets bricksFreeAt_ to 115: step 115 turns
            // the phase to Check and the pass runs at step 116.
            if (step >= bricksFreeAt_)
                phase_ = GameState::Check;
            Movement();
            break;
        case GameState::None:
        case GameState::Pause:
        case GameState::ContinueWait:
        case GameState::GameOver:
            break;
    }
    // Tested after the switch, so a step that pauses or ends the round is not counted as play.
    if (Playing(phase_))
        ++tally_.playTicks;
}

void RoundSession::EndDueWait() {
    // The wait of the bonus clear or the continue's lift ends after the tick before (a timed
    // routine, or a tween's completion), ahead of any action taken before this step.
    // A pause taken during the wait holds the round until it is resumed.
    if (playOnAt_ >= 0 && tally_.ticks >= playOnAt_) {
        // Cleared even under a held pause, so the later Resume no longer returns to waitPhase_.
        playOnAt_ = -1;
        if (!held_)
            phase_ = GameState::Tween;
    }
}

void RoundSession::Shoot(int column) {
    scratch_.clear();
    // Read before the rules run, since they receive the following draw and change the round.
    const int value = round_.next;
    rules::Shoot(round_, setup_->config, column, streams_.NextWaiting(), scratch_);
    ++tally_.shots;
    tally_.largest = std::max(tally_.largest, value);
    RoundEvent& fired = events_.emplace_back();
    fired.kind = RoundEvent::Kind::ShotFired;
    fired.column = column;
    fired.value = value;
    Emit(scratch_);
    BricksMoveFrom(tally_.ticks - 1);
    phase_ = GameState::Tween;
}

void RoundSession::BricksMoveFrom(long step) {
    // The maximum keeps a longer wait already set, such as a bonus clear's close-up, from being
    // cut short.
    bricksFreeAt_ = std::max(bricksFreeAt_, step + brickSteps_);
}

void RoundSession::CheckPass() {
    const long step = tally_.ticks - 1;
    const rules::Config& config = setup_->config;
    // The pass works on the round, so the coin's state must be brought up to date before it runs.
    round_.coin.sliding = step < coinFreeAt_;
    scratch_.clear();
    const rules::PassEnd end = rules::RunPass(round_, config, scratch_);
    for (const rules::Event& e : scratch_) {
        if (e.kind == Kind::Moved || e.kind == Kind::Slides || e.kind == Kind::Survives)
            BricksMoveFrom(step);
        if (e.kind == Kind::CoinMoved)
            coinFreeAt_ = step + coinSteps_;
    }
    switch (end) {
        case rules::PassEnd::Slides:
            // Set before Emit, because a NoticeDue event in the list turns the phase to Pause and
            // must have the last word.
            phase_ = GameState::Tween;
            Emit(scratch_);
            return;
        case rules::PassEnd::Paused:
            phase_ = GameState::Tween;
            Emit(scratch_);
            return;
        case rules::PassEnd::BonusClear:
            Emit(scratch_);
            StartBonusClear(scratch_);
            return;
        case rules::PassEnd::Stable:
            Emit(scratch_);
            // A settled board past the line ends the round or opens the offer here, so
            // FinishStable and the shot's resolution are skipped.
            if (BottomLine())
                return;
            scratch_.clear();
            phase_ = GameState::Handle;
            resolving_ = true;
            rules::FinishStable(round_, config, streams_.CoinColumns(), scratch_);
            Emit(scratch_);
            return;
    }
}

// The board lifts (a tween from this step's tick), the numbered bricks drop once it is up, a
// routine waits for the last drop, the remaining bricks close up (slides started from a
// routine, so from the next step on), and a second routine hands back to the passes.
void RoundSession::StartBonusClear(const rules::Events& events) {
    const RoundSetup& s = *setup_;
    const long step = tally_.ticks - 1;
    phase_ = GameState::Pause;
    float wait = s.dropSeconds;
    bool anyLeft = false;
    for (const rules::Event& e : events) {
        if (e.kind == Kind::Dropped)
            wait = std::max(wait, e.amount + s.dropSeconds);
        anyLeft = anyLeft || e.kind == Kind::Moved;
    }
    // With the default times, no drop delays and a clear at step 100, the lift ends at 105 and the
    // drops at 120. Remaining bricks are free at 136, while play goes on at 127, so Tween holds
    // the last steps before the next pass.
    const long lifted = step + TweenSteps(s.bonusLiftSeconds, s.stepSeconds) - 1;
    const long closedUp = lifted + RoutineSteps(wait, s.stepSeconds);
    if (anyLeft)
        bricksFreeAt_ = std::max(bricksFreeAt_, closedUp + 1 + brickSteps_);
    playOnAt_ = closedUp + RoutineSteps(s.bonusSettleSeconds, s.stepSeconds) + 1;
    waitPhase_ = GameState::Pause;
    contentY_ = 0;
}

bool RoundSession::BottomLine() {
    if (!rules::ReachesBottomLine(round_, contentY_))
        return false;
    // Without an offer, because the continue was used or is withheld, reaching the line ends the
    // round at once, and RoundEnded follows this event.
    const bool offered = !round_.continueUsed && offersContinue_;
    RoundEvent& reached = events_.emplace_back();
    reached.kind = RoundEvent::Kind::BottomLineReached;
    reached.offered = offered;
    offerOpen_ = offered;
    if (offered)
        phase_ = GameState::ContinueWait;
    else
        End();
    return true;
}

void RoundSession::Movement() {
    rules::Descend(round_, setup_->stepSeconds);
    // The target moves in whole units while the content eases towards it: with a descent of 7.9
    // and content at -6, the target is -7 and an approach of 0.3 gives -6.3.
    const float target = -std::trunc(round_.descent);
    contentY_ = contentY_ + (target - contentY_) * setup_->descentApproach;
}

void RoundSession::End() {
    // Keeps RoundEnded to a single event however often the end is asked for.
    if (Ended())
        return;
    offerOpen_ = false;
    phase_ = GameState::GameOver;
    RoundEvent& ended = events_.emplace_back();
    ended.kind = RoundEvent::Kind::RoundEnded;
    ended.result = Result();
}

void RoundSession::Emit(const rules::Events& events) {
    for (const rules::Event& e : events) {
        CountEvent(e);
        RoundEvent& out = events_.emplace_back();
        out.rule = e;
        if (e.kind == Kind::NoticeDue) {
            phase_ = GameState::Pause;
            // Adding this event may reallocate events_, so the reference out must not be used
            // after it.
            RoundEvent& notice = events_.emplace_back();
            notice.kind = RoundEvent::Kind::NoticeDue;
            notice.value = e.value;
        }
    }
}

void RoundSession::CountEvent(const rules::Event& event) {
    if (event.kind != Kind::Merged)
        return;
    ++tally_.merges;
    tally_.largest = std::max(tally_.largest, event.value);
}

RoundResult RoundSession::Result() const {
    return {round_.score, round_.roundCoins, tally_};
}

BoardSnapshot RoundSession::Snapshot() const {
    BoardSnapshot snapshot;
    for (int column = 0; column < rules::kColumns; ++column) {
        std::vector<int>& values = snapshot.columns[column];
        // Only the values are kept, not a cell's count or removing mark. The score and the
        // continue flag travel beside the snapshot in ShotResolution.
        for (const rules::Cell& cell : round_.columns[static_cast<size_t>(column)])
            values.push_back(cell.value);
    }
    snapshot.brickNumDic = round_.counts;
    snapshot.downValue = round_.descent;
    snapshot.downSpeed = round_.speed;
    snapshot.noticeShown = round_.noticeShown;
    snapshot.roundCoins = round_.roundCoins;
    const rules::StreamCounts counts = streams_.Counts();
    // The draws are stored as the seed and how many were taken from each stream, not as drawn
    // values.
    snapshot.draws = RoundDraws{.seed = streams_.Seed(),
                                .waitingBricks = counts.waitingBricks,
                                .coinDraws = counts.coinDraws,
                                .steps = static_cast<uint64_t>(tally_.ticks)};
    return snapshot;
}

std::string RoundSession::StateText() const {
    return RoundStateText(round_);
}
