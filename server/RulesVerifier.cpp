/*
 * Replays a recorded round on the fast board rules and reports the score, step count and state
 * digest it ends with, or a refusal reason. Create starts the game headless just long enough to
 * read the settings of modes 0 and 1. Replay then builds a fresh round from those settings and the
 * seed, and feeds it the events frame by frame. The events must come in frame order and include an
 * End.
 */
#include "server/RulesVerifier.h"

#include <cstddef>

#include "app/headless_game.h"
#include "game/records/RoundState.h"

namespace board {
namespace {

using records::ReplayEvent;
using tumblorax::FastPhase;

// The game's fixed step.
constexpr float kFrameStep = 1.0f / 30.0f;

ReplayOutcome Refused(std::string why) {
    ReplayOutcome out;
    out.refusal = std::move(why);
    return out;
}

}  // namespace

std::unique_ptr<RulesVerifier> RulesVerifier::Create(const std::string& assetsDir,
                                                     std::string& error) {
    auto game = tumblorax::HeadlessGame::Create(assetsDir, 1, error);
    if (!game)
        return nullptr;
    auto verifier = std::unique_ptr<RulesVerifier>(new RulesVerifier());
    for (const int mode : {0, 1}) {
        tumblorax::FastSettings s = tumblorax::ReadFastSettings(game->Game(), kFrameStep, mode);
        // A replayed round starts past the tutorial, as the game's replays do.
        s.tutorialComplete = true;
        verifier->settings_.emplace(mode, std::move(s));
    }
    return verifier;
}

ReplayOutcome RulesVerifier::Replay(int mode, uint64_t seed, const std::vector<ReplayEvent>& events,
                                    int steps) const {
    // A mode without settings is refused before any round is built.
    const auto found = settings_.find(mode);
    if (found == settings_.end())
        return Refused("unverifiable");
    tumblorax::FastRound round(found->second, seed, -1);
    size_t next = 0;
    bool ended = false;
    while (round.Frame() < steps) {
        const long frame = round.Frame();
        // -1 means no shot on this frame; a valid shot replaces it with its column, from 0 to
        // kColumns - 1.
        int release = -1;
        // The inputs before this step's tick; those after it (pauses, resumes) leave the board's
        // state alone, and a shot is always recorded before the tick that fires it.
        for (; next < events.size() && events[next].frame == frame; ++next) {
            const ReplayEvent& e = events[next];
            switch (e.kind) {
                case ReplayEvent::Kind::Shot:
                    // One shot per frame, and only while the round waits for one. A second shot on
                    // the same frame finds release already set and is refused.
                    if (e.late || release >= 0 || !tumblorax::WaitsForAShot(round.State()) ||
                        e.value < 0 || e.value >= rules::kColumns)
                        return Refused("inputs_invalid");
                    release = e.value;
                    break;
                case ReplayEvent::Kind::ContinueAccepted:
                case ReplayEvent::Kind::VideoSuccess:
                    return Refused("unverifiable");
                case ReplayEvent::Kind::End:
                    // This break leaves only the switch, so the frame's remaining events are still
                    // checked before the round stops.
                    ended = true;
                    break;
                default:
                    break;
            }
        }
        // An event older than the current frame is out of order: with frames 5 then 3, the first
        // is taken at frame 5 and the second is refused here.
        if (next < events.size() && events[next].frame < frame)
            return Refused("inputs_invalid");
        // Stopping before RunFrame leaves the End event's own frame unplayed.
        if (ended)
            break;
        if (round.State() == FastPhase::Notice)
            round.CloseNotice();
        round.RunFrame(release);
    }
    // Whatever follows the last step (the end itself, the declined continue) changes nothing.
    for (; next < events.size(); ++next) {
        const ReplayEvent& e = events[next];
        // A shot or an event from before the reached frame wins over the continue, so a continue
        // with too early a frame gives inputs_invalid, not unverifiable.
        if (e.frame < round.Frame() || e.kind == ReplayEvent::Kind::Shot ||
            e.kind == ReplayEvent::Kind::ContinueAccepted ||
            e.kind == ReplayEvent::Kind::VideoSuccess)
            return Refused(e.kind == ReplayEvent::Kind::Shot || e.frame < round.Frame()
                               ? "inputs_invalid"
                               : "unverifiable");
        ended = ended || e.kind == ReplayEvent::Kind::End;
    }
    if (!ended)
        return Refused("inputs_invalid");
    ReplayOutcome out;
    out.score = round.Round().score;
    out.steps = static_cast<int>(round.Frame());
    out.digest = records::StateDigest(records::RoundStateText(round.Round()));
    return out;
}

}  // namespace board
