/*
 * Turns a stored round record into a round session that can be stepped without the game's scene.
 * Of refuses records that cannot be replayed this way, and the constructor then splits the replay
 * into two lists ordered by step, shots and other inputs. A caller repeats Step until Over. Each
 * Step feeds the session what is due at step_ and moves the cursors nextShot_ and nextInput_
 * forward, so a round plays once per object.
 */
#include "game/records/RecordedRound.h"

#include <algorithm>

#include "game/round/RoundSetupText.h"

namespace records {
namespace {

// The level mode's rounds play on the level screens as well; only the scene replays them.
constexpr int kSceneReplayedMode = 2;

// Whether the round was offered the continue: its record holds the offer's outcome.
bool ContinueWasOffered(const Replay& replay) {
    return std::any_of(replay.events.begin(), replay.events.end(), [](const ReplayEvent& e) {
        return e.kind == ReplayEvent::Kind::ContinueAccepted ||
               e.kind == ReplayEvent::Kind::ContinueDeclined ||
               e.kind == ReplayEvent::Kind::VideoSuccess ||
               e.kind == ReplayEvent::Kind::VideoFailure;
    });
}

}  // namespace

std::optional<RecordedRound> RecordedRound::Of(const RoundRecord& record, std::string& why) {
    const Replay& replay = record.replay;
    // Tested before the version comparison, which would also refuse 0 but with a misleading
    // reason.
    if (replay.rulesVersion == 0) {
        why = "the round was recorded before rounds could be checked on their own";
        return std::nullopt;
    }
    if (replay.rulesVersion != kRulesVersion) {
        why = "the round was played under rules version " + std::to_string(replay.rulesVersion) +
              ", this game plays version " + std::to_string(kRulesVersion);
        return std::nullopt;
    }
    if (replay.mode == kSceneReplayedMode) {
        why = "a round of the level mode is checked by the scene replay only";
        return std::nullopt;
    }
    // Tutorial rounds are recorded with playable false although they start from the beginning, so
    // that flag alone must not refuse them.
    if (!replay.playable && !replay.tutorial) {
        why = "the round went on from a stored board, not from its start";
        return std::nullopt;
    }
    const std::optional<RoundSetup> setup = ReadSetupText(replay.setup);
    if (!setup || setup->mode != replay.mode || setup->tutorial != replay.tutorial) {
        why = "the round's setup is malformed";
        return std::nullopt;
    }
    return RecordedRound(replay, *setup);
}

RecordedRound::RecordedRound(const Replay& replay, const RoundSetup& setup)
    : session_(setup, replay.seed) {
    // The session has to make the offer exactly when the recorded round did, or the two would part
    // ways there.
    session_.SetContinueOffered(ContinueWasOffered(replay));
    session_.SetSnapshotsOnResolve(false);
    for (const ReplayEvent& event : replay.events) {
        if (event.kind == ReplayEvent::Kind::Shot)
            shots_.emplace_back(event.frame, event.value);
        else if (event.kind == ReplayEvent::Kind::End)
            inputs_.push_back({event.late ? event.frame + 1 : event.frame, RoundAction::End});
    }
    inputs_.insert(inputs_.end(), replay.inputs.begin(), replay.inputs.end());
    std::stable_sort(inputs_.begin(), inputs_.end(),
                     [](const RoundInputAt& a, const RoundInputAt& b) { return a.step < b.step; });
    std::stable_sort(shots_.begin(), shots_.end());
    // Relies on the sort above: back() is the latest input. With 300 frames and a last input at
    // 310, steps up to and including 310 are played.
    lastStep_ = std::max(replay.frames, inputs_.empty() ? 0 : inputs_.back().step);
}

bool RecordedRound::Over() const {
    return session_.Ended() || step_ > lastStep_;
}

std::optional<int> RecordedRound::ShotDue() const {
    if (Over() || nextShot_ >= shots_.size() || shots_[nextShot_].first > step_)
        return std::nullopt;
    // Of two shots recorded at one step, the later one is fired (as the board fires it).
    size_t last = nextShot_;
    while (last + 1 < shots_.size() && shots_[last + 1].first <= step_)
        ++last;
    return shots_[last].second;
}

void RecordedRound::Step() {
    TickInput input;
    // A tick carries a single action, so earlier ones due are applied directly, in order. With a
    // pause and a resume both due, the pause is applied here and the resume goes with the tick.
    for (; nextInput_ < inputs_.size() && inputs_[nextInput_].step <= step_; ++nextInput_) {
        if (input.action != RoundAction::None)
            session_.Apply(input.action);
        input.action = inputs_[nextInput_].action;
    }
    for (; nextShot_ < shots_.size() && shots_[nextShot_].first <= step_; ++nextShot_)
        input.shot = shots_[nextShot_].second;
    session_.Step(input);
    ++step_;
}

}  // namespace records
