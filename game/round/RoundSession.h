#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/round/BoardRules.h"
#include "game/round/GameState.h"
#include "game/round/RoundEvents.h"
#include "game/round/RoundInput.h"
#include "game/round/RoundSetup.h"
#include "game/round/RoundStreams.h"
#include "game/round/RoundTally.h"

// The whole round as plain data: the rules' round, its draws, its phase, its counts and every
// wait it makes, counted in simulation steps. One Step is one fixed step of the game's frame
// loop; it returns what happened, in order, for the scene to play on bricks and sounds. A
// session is cheap to copy (no pointer into anything), so a search may try moves on copies.
class RoundSession {
  public:
    // A fresh round of `setup` drawing from the streams of `seed`, ready for its first shot.
    RoundSession(std::shared_ptr<const RoundSetup> setup, uint64_t seed);
    RoundSession(const RoundSetup& setup, uint64_t seed);
    // A round played elsewhere (the play board), as it stands while it waits for a shot with
    // its content at `contentY`: for a search to look ahead from.
    static RoundSession WaitingAt(std::shared_ptr<const RoundSetup> setup,
                                  const rules::Round& round, const rules::RoundStreams& streams,
                                  float contentY);

    // One step: applies `input.action`, then runs the round's tick. The events stay valid
    // until the next Step or Apply.
    const RoundEvents& Step(const TickInput& input);
    // An action taken before the next step (a second one in the same step).
    const RoundEvents& Apply(RoundAction action);
    // Whether the bottom line offers the continue (ads may withhold it); on by default. The
    // round's one continue is never offered twice.
    void SetContinueOffered(bool offered) { offersContinue_ = offered; }
    // Whether a resolved shot's event carries the round's snapshot (on by default); a check
    // that only plays the round to its end leaves it out.
    void SetSnapshotsOnResolve(bool snapshots) { snapshotsOnResolve_ = snapshots; }
    // For a search on a copy: the waiting value as if it had been drawn as `value` (later
    // draws come from the same streams as before).
    void AssumeNext(int value) { round_.next = value; }

    const rules::Round& Round() const { return round_; }
    const RoundSetup& Setup() const { return *setup_; }
    const rules::RoundStreams& Streams() const { return streams_; }
    GameState Phase() const { return phase_; }
    const RoundTally& Tally() const { return tally_; }
    // Steps run since the round became ready for its first shot.
    int Steps() const { return tally_.ticks; }
    // The y of the board content (it approaches minus the descent), which the bottom line tests.
    float ContentY() const { return contentY_; }
    bool WaitsForShot() const;
    bool Ended() const { return phase_ == GameState::GameOver || phase_ == GameState::None; }
    // The continue offer is open: the round waits for ContinueAccepted or ContinueDeclined
    // (also while a pause, the continue's video among them, holds it).
    bool OfferOpen() const { return offerOpen_; }
    RoundResult Result() const;
    // The round as a save stores it.
    BoardSnapshot Snapshot() const;

    // A text of the round's state; equal texts mean equal rounds.
    std::string StateText() const;

  private:
    void Tick(int shot);
    void EndDueWait();
    void ApplyAction(RoundAction action);
    void Shoot(int column);
    void CheckPass();
    bool BottomLine();
    void StartBonusClear(const rules::Events& events);
    void Movement();
    void End();
    void Emit(const rules::Events& events);
    void CountEvent(const rules::Event& event);
    // Brick slides started by this step: the round waits until they are over.
    void BricksMoveFrom(long step);

    std::shared_ptr<const RoundSetup> setup_;
    rules::Round round_;
    rules::RoundStreams streams_;
    GameState phase_ = GameState::StartWait;
    RoundTally tally_;
    RoundEvents events_;
    rules::Events scratch_;
    long brickSteps_ = 0;
    long coinSteps_ = 0;
    long bricksFreeAt_ = 0;
    long coinFreeAt_ = 0;
    // The step at which play goes on after the bonus clear or the continue's lift (-1: none).
    long playOnAt_ = -1;
    // The phase the round holds while that wait runs.
    GameState waitPhase_ = GameState::Pause;
    // A pause from outside (the pause panel, focus lost) holds the round until Resume, even
    // when a wait ends meanwhile.
    bool held_ = false;
    // The continue offer is open (its phase may be held by a pause meanwhile).
    bool offerOpen_ = false;
    float contentY_ = 0;
    bool hintShown_ = false;
    bool resolving_ = false;
    bool offersContinue_ = true;
    bool snapshotsOnResolve_ = true;
};

// Steps a tween of `seconds` advances in before it completes, at `step` seconds a step; and
// steps a timed routine of `seconds` accumulates before it fires.
long TweenSteps(float seconds, float step);
long RoutineSteps(float seconds, float step);
