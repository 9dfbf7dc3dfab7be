#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/round/RoundSetup.h"
#include "server/RoundVerifier.h"

namespace board {

// Checks a round with the game's own round check (records::CheckRound), with the setup the game
// gives each endless mode (the packaged round table). The level mode is not ranked and is
// refused as unverifiable.
class SessionVerifier : public RoundVerifier {
  public:
    // The round table read from the game's assets in `assetsDir` (empty: the usual places);
    // null with `error` set when they cannot be found.
    static std::unique_ptr<SessionVerifier> Create(const std::string& assetsDir,
                                                   std::string& error);

    bool KnowsMode(int mode) const override { return setups_.contains(mode); }
    ReplayOutcome Replay(
        int mode, uint64_t seed, const std::vector<records::ReplayEvent>& events,
        const records::Claim& claim,
        const std::vector<records::RoundInputAt>* actions = nullptr) const override;

  private:
    std::map<int, std::shared_ptr<const RoundSetup>> setups_;
};

}  // namespace board
