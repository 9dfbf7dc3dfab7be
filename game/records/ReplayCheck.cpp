#include "game/records/ReplayCheck.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "game/records/RecordText.h"
#include "game/round/RoundSession.h"
#include "game/round/RoundSetupText.h"
#include "game/round/RoundStateText.h"

namespace records {
namespace {

// The level mode's rounds play on the level screens as well; only the scene replays them.
constexpr int kLevelMode = 2;

// What a replay feeds its round, in step order: the shots by step, the other inputs (the
// round's end among them) sorted by step.
struct Schedule {
    std::vector<std::pair<int, int>> shots;
    std::vector<RoundInputAt> inputs;
};

Schedule ScheduleOf(const Replay& replay) {
    Schedule schedule;
    for (const ReplayEvent& event : replay.events) {
        if (event.kind == ReplayEvent::Kind::Shot)
            schedule.shots.emplace_back(event.frame, event.value);
        else if (event.kind == ReplayEvent::Kind::End)
            schedule.inputs.push_back(
                {event.late ? event.frame + 1 : event.frame, RoundAction::End});
    }
    schedule.inputs.insert(schedule.inputs.end(), replay.inputs.begin(), replay.inputs.end());
    std::stable_sort(schedule.inputs.begin(), schedule.inputs.end(),
                     [](const RoundInputAt& a, const RoundInputAt& b) { return a.step < b.step; });
    std::stable_sort(schedule.shots.begin(), schedule.shots.end());
    return schedule;
}

// Whether the round was offered the continue: its record holds the offer's outcome.
bool Offered(const Replay& replay) {
    return std::any_of(replay.events.begin(), replay.events.end(), [](const ReplayEvent& e) {
        return e.kind == ReplayEvent::Kind::ContinueAccepted ||
               e.kind == ReplayEvent::Kind::ContinueDeclined ||
               e.kind == ReplayEvent::Kind::VideoSuccess ||
               e.kind == ReplayEvent::Kind::VideoFailure;
    });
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
    const std::optional<RoundSetup> setup = ReadSetupText(replay.setup);
    if (!setup || setup->mode != replay.mode || setup->tutorial != replay.tutorial)
        return Refused("the round's setup is malformed");

    RoundSession session(*setup, replay.seed);
    session.SetContinueOffered(Offered(replay));
    session.SetSnapshotsOnResolve(false);
    const Schedule schedule = ScheduleOf(replay);
    size_t nextShot = 0, nextInput = 0;
    // The recorded round's length (or its last input) bounds the check: a round that has not
    // ended by then never ends as recorded.
    const int lastStep =
        std::max(replay.frames, schedule.inputs.empty() ? 0 : schedule.inputs.back().step);
    for (int step = 0; !session.Ended() && step <= lastStep; ++step) {
        TickInput input;
        for (; nextInput < schedule.inputs.size() && schedule.inputs[nextInput].step <= step;
             ++nextInput) {
            if (input.action != RoundAction::None)
                session.Apply(input.action);
            input.action = schedule.inputs[nextInput].action;
        }
        for (; nextShot < schedule.shots.size() && schedule.shots[nextShot].first <= step;
             ++nextShot)
            input.shot = schedule.shots[nextShot].second;
        session.Step(input);
    }
    Verdict verdict;
    verdict.score = session.Round().score;
    verdict.steps = session.Steps();
    if (!session.Ended()) {
        verdict.reason = "the round does not end within its recorded " +
                         std::to_string(replay.frames) + " steps";
        return verdict;
    }
    const std::string state = session.StateText();
    if (Digest(state) != replay.finalState) {
        verdict.reason = "the inputs do not play to the recorded final state";
        return verdict;
    }
    if (CheckDigest(replay, state) != replay.check) {
        verdict.reason = "the inputs are not the ones recorded (their digest differs)";
        return verdict;
    }
    if (verdict.score != record.score) {
        verdict.reason = "the claimed score " + std::to_string(record.score) +
                         " is not the played " + std::to_string(verdict.score);
        return verdict;
    }
    verdict.verified = true;
    return verdict;
}

}  // namespace records
