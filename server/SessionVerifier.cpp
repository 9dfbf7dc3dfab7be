/*
 * Checks a claimed round by handing it to records::CheckRound and turning the result into the
 * board's reason text, score and steps. Create loads the round table once and builds a setup for
 * modes 0 and 1, and Replay looks up the setup by mode. Nothing is read from the assets after
 * Create returns.
 */
#include "server/SessionVerifier.h"

#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "game/round/RoundTables.h"

namespace board {
namespace {

// The board's reason for each way a round fails the check.
const char* ReasonOf(records::Refusal refusal) {
    // An empty reason means the round passed. A round that never ends shares its reason with
    // invalid inputs.
    switch (refusal) {
        case records::Refusal::InputsInvalid:
        case records::Refusal::NeverEnds:
            return "inputs_invalid";
        case records::Refusal::ContinueUnplaced:
            return "unverifiable";
        case records::Refusal::StepsDiffer:
            return "steps_mismatch";
        case records::Refusal::StateDiffers:
            return "digest_mismatch";
        case records::Refusal::ScoreDiffers:
            return "score_mismatch";
        case records::Refusal::None:
            break;
    }
    return "";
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
    // LoadRoundTable takes no arguments and finds the assets through the current context. That
    // context is a local, so the previous one must be put back before this function returns.
    engine::Context* previous = engine::SetCurrent(&context);
    const RoundTable table = LoadRoundTable();
    engine::SetCurrent(previous);
    auto verifier = std::unique_ptr<SessionVerifier>(new SessionVerifier());
    // The setups are shared and const, so each check can use the same one without changing it for
    // the next.
    for (const int mode : {0, 1})
        verifier->setups_.emplace(
            mode, std::make_shared<const RoundSetup>(RoundSetup::ForMode(table, mode, false)));
    return verifier;
}

ReplayOutcome SessionVerifier::Replay(int mode, uint64_t seed,
                                      const std::vector<records::ReplayEvent>& events,
                                      const records::Claim& claim,
                                      const std::vector<records::RoundInputAt>* actions) const {
    const auto found = setups_.find(mode);
    if (found == setups_.end())
        return {"unverifiable"};
    const records::RoundCheck check =
        records::CheckRound(found->second, seed, events, claim, actions);
    // The score and steps found by the check are passed on even when the round is refused.
    return {ReasonOf(check.refusal), check.score, check.steps};
}

}  // namespace board
