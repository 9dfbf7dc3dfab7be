#include "server/SessionVerifier.h"

#include <cstddef>

#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "game/round/RoundSession.h"
#include "game/round/RoundStateText.h"
#include "game/round/RoundTables.h"

namespace board {
namespace {

using records::ReplayEvent;

ReplayOutcome Refused(std::string why) {
    ReplayOutcome out;
    out.refusal = std::move(why);
    return out;
}

// What the board receives for a recorded input (as the game's flow hands a replay's inputs to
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

}  // namespace

std::unique_ptr<SessionVerifier> SessionVerifier::Create(const std::string& assetsDir,
                                                         std::string& error) {
    const auto root = engine::FindAssetsRoot(assetsDir);
    if (!root) {
        error = "the game's assets folder was not found (give it with --assets)";
        return nullptr;
    }
    // The packaged tables are read through a context of their own, only while starting.
    engine::Assets assets(*root);
    engine::Context context;
    context.assets = &assets;
    engine::Context* previous = engine::SetCurrent(&context);
    const RoundTable table = LoadRoundTable();
    engine::SetCurrent(previous);
    auto verifier = std::unique_ptr<SessionVerifier>(new SessionVerifier());
    for (const int mode : {0, 1})
        verifier->setups_.emplace(
            mode, std::make_shared<const RoundSetup>(RoundSetup::ForMode(table, mode, false)));
    return verifier;
}

ReplayOutcome SessionVerifier::Replay(int mode, uint64_t seed,
                                      const std::vector<ReplayEvent>& events, int steps) const {
    const auto found = setups_.find(mode);
    if (found == setups_.end())
        return Refused("unverifiable");
    RoundSession session(found->second, seed);
    size_t next = 0;
    for (long step = 0; step <= steps && !session.Ended(); ++step) {
        TickInput input;
        for (; next < events.size() && StepOf(events[next]) <= step; ++next) {
            const ReplayEvent& e = events[next];
            if (StepOf(e) < step)
                return Refused("inputs_invalid");  // out of order
            if (e.kind != ReplayEvent::Kind::Shot) {
                if (input.action != RoundAction::None)
                    session.Apply(input.action);
                input.action = ActionOf(e);
                continue;
            }
            if (e.late || input.shot >= 0 || e.value < 0 || e.value >= rules::kColumns)
                return Refused("inputs_invalid");
            input.shot = e.value;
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
            return Refused("inputs_invalid");
    }
    // What follows the end (the declined continue, the end itself) changes nothing; a shot
    // there was never fired.
    for (; next < events.size(); ++next) {
        if (events[next].kind == ReplayEvent::Kind::Shot)
            return Refused("inputs_invalid");
        if (events[next].kind == ReplayEvent::Kind::End && !session.Ended())
            session.Apply(RoundAction::End);
    }
    if (!session.Ended())
        return Refused("inputs_invalid");  // the inputs never end the round
    ReplayOutcome out;
    out.score = session.Round().score;
    out.steps = session.Steps();
    out.digest = Digest(RoundStateText(session.Round()));
    return out;
}

}  // namespace board
