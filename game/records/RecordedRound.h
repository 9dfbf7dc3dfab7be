#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/records/RoundRecord.h"
#include "game/round/RoundSession.h"

namespace records {

// A recorded round played again on the round session alone, one step at a time, from its
// seed, its setup and its inputs at their steps.
class RecordedRound {
  public:
    // The round of `record`, or nothing (with `why`) when its record cannot be played alone:
    // recorded before rounds could be checked, under other rules, of the level mode, resumed
    // from a stored board, or with a malformed setup.
    static std::optional<RecordedRound> Of(const RoundRecord& record, std::string& why);

    // Plays the next step with the inputs due at it.
    void Step();
    // The recorded inputs are played out, or the round ended.
    bool Over() const;
    // The recorded shot the next step fires, or nothing.
    std::optional<int> ShotDue() const;
    // Shots recorded, and fired so far.
    size_t Shots() const { return shots_.size(); }
    size_t ShotsFired() const { return nextShot_; }
    const RoundSession& Session() const { return session_; }

  private:
    RecordedRound(const Replay& replay, const RoundSetup& setup);

    RoundSession session_;
    // The shots by step, and the other inputs (the round's end among them) sorted by step.
    std::vector<std::pair<int, int>> shots_;
    std::vector<RoundInputAt> inputs_;
    size_t nextShot_ = 0;
    size_t nextInput_ = 0;
    int step_ = 0;
    // The recorded round's length (or its last input): a round that has not ended by then
    // never ends as recorded.
    int lastStep_ = 0;
};

}  // namespace records
