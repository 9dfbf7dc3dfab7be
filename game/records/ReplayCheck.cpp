#include "game/records/ReplayCheck.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "game/records/RecordText.h"
#include "game/records/RecordedRound.h"
#include "game/round/RoundSession.h"
#include "game/round/RoundSetupText.h"
#include "game/round/RoundStateText.h"

namespace records {
namespace {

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
    std::string why;
    std::optional<RecordedRound> round = RecordedRound::Of(record, why);
    if (!round)
        return Refused(why);
    while (!round->Over())
        round->Step();
    const RoundSession& session = round->Session();
    Verdict verdict;
    verdict.score = session.Round().score;
    verdict.steps = session.Steps();
    if (!session.Ended()) {
        verdict.reason = "the round does not end within its recorded " +
                         std::to_string(record.replay.frames) + " steps";
        return verdict;
    }
    const std::string state = session.StateText();
    if (Digest(state) != record.replay.finalState) {
        verdict.reason = "the inputs do not play to the recorded final state";
        return verdict;
    }
    if (CheckDigest(record.replay, state) != record.replay.check) {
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
