#include "game/records/ReplayCheck.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "game/records/RecordText.h"
#include "game/round/RoundSession.h"
#include "game/round/RoundSetupText.h"
#include "game/round/RoundStateText.h"

namespace records {
namespace {

// The level mode's rounds play on the level screens as well; only the scene replays them.
constexpr int kLevelMode = 2;

// What the round receives for a recorded input (as the game's flow hands a replay's inputs to
// the board): a shot is the step's own input; the rest are actions before the step.
RoundAction ActionOf(const ReplayEvent& e) {
    switch (e.kind) {
        case ReplayEvent::Kind::Pause:
            return RoundAction::Pause;
        case ReplayEvent::Kind::Resume:
            // 1: the big-number notice (or the prompt over it) was closed; 0: the pause panel.
            return e.value == 1 ? RoundAction::NoticeClosed : RoundAction::Resume;
        case ReplayEvent::Kind::ContinueAccepted:
        case ReplayEvent::Kind::VideoSuccess:
            return RoundAction::ContinueAccepted;
        case ReplayEvent::Kind::ContinueDeclined:
        case ReplayEvent::Kind::VideoFailure:
            return RoundAction::ContinueDeclined;
        case ReplayEvent::Kind::End:
            return RoundAction::End;
        case ReplayEvent::Kind::Shot:
            break;
    }
    return RoundAction::None;
}

// The step before which an input takes effect: its frame, or the next one for an input that
// came after the frame's tick.
long StepOf(const ReplayEvent& e) {
    return static_cast<long>(e.frame) + (e.late ? 1 : 0);
}

// Whether the round was offered the continue: its inputs hold the offer's outcome.
bool Offered(const std::vector<ReplayEvent>& events) {
    return std::any_of(events.begin(), events.end(), [](const ReplayEvent& e) {
        return ActionOf(e) == RoundAction::ContinueAccepted ||
               ActionOf(e) == RoundAction::ContinueDeclined;
    });
}

// One input as the round receives it: before step `step`, an action or a shot.
struct Due {
    long step = 0;
    RoundAction action = RoundAction::None;
    bool shot = false;
    int column = 0;
    // A shot recorded after its frame's tick, which the game never records.
    bool late = false;
};

Due DueOf(const ReplayEvent& e) {
    const bool shot = e.kind == ReplayEvent::Kind::Shot;
    return {StepOf(e), ActionOf(e), shot, e.value, shot && e.late};
}

// The round's inputs in step order: from the events alone or, with `actions`, their shots and
// end with those in place of the other events (at one step, the actions before the shot).
// Nullopt when the events are out of step order.
std::optional<std::vector<Due>> Schedule(const std::vector<ReplayEvent>& events,
                                         const std::vector<RoundInputAt>* actions) {
    std::vector<Due> due;
    for (size_t i = 0; i < events.size(); ++i) {
        if (i > 0 && StepOf(events[i]) < StepOf(events[i - 1]))
            return std::nullopt;
        const ReplayEvent& e = events[i];
        if (!actions || e.kind == ReplayEvent::Kind::Shot || e.kind == ReplayEvent::Kind::End)
            due.push_back(DueOf(e));
    }
    if (!actions)
        return due;
    for (const RoundInputAt& input : *actions)
        due.push_back({input.step, input.action});
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.step < b.step || (a.step == b.step && !a.shot && b.shot);
    });
    return due;
}

// Plays `due` for at most `steps` steps; false when they are not inputs the game records.
bool Play(RoundSession& session, const std::vector<Due>& due, int steps) {
    size_t next = 0;
    for (long step = 0; step <= steps && !session.Ended(); ++step) {
        TickInput input;
        for (; next < due.size() && due[next].step <= step; ++next) {
            const Due& d = due[next];
            if (d.step < step)
                return false;  // a step in the past
            if (!d.shot) {
                if (input.action != RoundAction::None)
                    session.Apply(input.action);
                input.action = d.action;
                continue;
            }
            if (d.late || input.shot >= 0 || d.column < 0 || d.column >= rules::kColumns)
                return false;
            input.shot = d.column;
        }
        if (input.shot < 0 && input.action == RoundAction::End) {
            // Left here (restart, home) or its replay ends: no step runs.
            session.Apply(RoundAction::End);
            break;
        }
        if (step == steps)
            break;
        bool fired = input.shot < 0;
        for (const RoundEvent& e : session.Step(input))
            fired = fired || e.kind == RoundEvent::Kind::ShotFired;
        // The game records only shots the board fired.
        if (!fired)
            return false;
    }
    // What follows the end (the declined continue, the end itself) changes nothing; a shot
    // there was never fired.
    for (; next < due.size(); ++next) {
        if (due[next].shot)
            return false;
        if (due[next].action == RoundAction::End && !session.Ended())
            session.Apply(RoundAction::End);
    }
    return true;
}

Verdict Refused(std::string reason) {
    Verdict verdict;
    verdict.reason = std::move(reason);
    return verdict;
}

}  // namespace

std::string CheckDigest(const Replay& replay, const std::string& finalStateText) {
    DigestBuilder digest;
    digest.Add(replay.rulesVersion);
    digest.Add(static_cast<int64_t>(replay.seed));
    digest.Add(replay.mode);
    digest.Add(replay.level);
    digest.Add(replay.tutorial ? 1 : 0);
    digest.Add(replay.setup + "|");
    digest.Add(EventsText(replay.events) + "|");
    digest.Add(InputsText(replay.inputs) + "|");
    digest.Add(finalStateText);
    return digest.Hex();
}

RoundCheck CheckRound(std::shared_ptr<const RoundSetup> setup, uint64_t seed,
                      const std::vector<ReplayEvent>& events, const Claim& claim,
                      const std::vector<RoundInputAt>* actions) {
    RoundSession session(std::move(setup), seed);
    session.SetContinueOffered(Offered(events));
    session.SetSnapshotsOnResolve(false);
    RoundCheck check;
    const auto taken = [](const ReplayEvent& e) {
        return ActionOf(e) == RoundAction::ContinueAccepted;
    };
    if (!actions && std::any_of(events.begin(), events.end(), taken)) {
        check.refusal = Refusal::ContinueUnplaced;
        return check;
    }
    const std::optional<std::vector<Due>> due = Schedule(events, actions);
    if (!due || !Play(session, *due, claim.steps)) {
        check.refusal = Refusal::InputsInvalid;
        return check;
    }
    check.score = session.Round().score;
    check.steps = session.Steps();
    if (!session.Ended()) {
        check.refusal = Refusal::NeverEnds;
        return check;
    }
    check.state = session.StateText();
    if (Digest(check.state) != claim.finalState)
        check.refusal = Refusal::StateDiffers;
    else if (check.steps != claim.steps)
        check.refusal = Refusal::StepsDiffer;
    else if (check.score != claim.score)
        check.refusal = Refusal::ScoreDiffers;
    return check;
}

Verdict Verify(const RoundRecord& record) {
    const Replay& replay = record.replay;
    if (replay.rulesVersion == 0)
        return Refused("the round was recorded before rounds could be checked on their own");
    if (replay.rulesVersion != kRulesVersion) {
        return Refused("the round was played under rules version " +
                       std::to_string(replay.rulesVersion) + ", this game plays version " +
                       std::to_string(kRulesVersion));
    }
    if (replay.mode == kLevelMode)
        return Refused("a round of the level mode is checked by the scene replay only");
    if (!replay.playable && !replay.tutorial)
        return Refused("the round went on from a stored board, not from its start");
    std::optional<RoundSetup> setup = ReadSetupText(replay.setup);
    if (!setup || setup->mode != replay.mode || setup->tutorial != replay.tutorial)
        return Refused("the round's setup is malformed");

    const RoundCheck check =
        CheckRound(std::make_shared<const RoundSetup>(std::move(*setup)), replay.seed,
                   replay.events, {record.score, replay.frames, replay.finalState}, &replay.inputs);
    Verdict verdict;
    verdict.score = check.score;
    verdict.steps = check.steps;
    switch (check.refusal) {
        case Refusal::InputsInvalid:
            verdict.reason = "the inputs are not ones the game records";
            break;
        case Refusal::ContinueUnplaced:
            verdict.reason = "the round's continue cannot be placed without its inputs";
            break;
        case Refusal::NeverEnds:
            verdict.reason = "the round does not end within its recorded " +
                             std::to_string(replay.frames) + " steps";
            break;
        case Refusal::StateDiffers:
            verdict.reason = "the inputs do not play to the recorded final state";
            break;
        case Refusal::StepsDiffer:
            verdict.reason = "the inputs end the round after " + std::to_string(check.steps) +
                             " steps, not its recorded " + std::to_string(replay.frames);
            break;
        case Refusal::ScoreDiffers:
            verdict.reason = "the claimed score " + std::to_string(record.score) +
                             " is not the played " + std::to_string(check.score);
            break;
        case Refusal::None:
            if (CheckDigest(replay, check.state) != replay.check)
                verdict.reason = "the inputs are not the ones recorded (their digest differs)";
            break;
    }
    verdict.verified = verdict.reason.empty();
    return verdict;
}

}  // namespace records
