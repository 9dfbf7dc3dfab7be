#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/fast_round.h"
#include "server/RoundVerifier.h"

namespace board {

// Replays a round frame by frame on the board rules (the fast round), with the settings the
// game gives each mode. Rounds of the level mode and rounds that took the continue are not
// played on the rules alone and are refused as unverifiable.
class RulesVerifier : public RoundVerifier {
  public:
    // The settings of the normal and hard modes, read once from the game started headless on
    // `assetsDir` (empty: the usual places); null with `error` set when it cannot start.
    static std::unique_ptr<RulesVerifier> Create(const std::string& assetsDir, std::string& error);

    bool KnowsMode(int mode) const override { return settings_.contains(mode); }
    ReplayOutcome Replay(int mode, uint64_t seed, const std::vector<records::ReplayEvent>& events,
                         int steps) const override;

  private:
    std::map<int, tumblorax::FastSettings> settings_;
};

}  // namespace board
