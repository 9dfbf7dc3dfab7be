#pragma once

#include <cstddef>
#include <vector>

#include "game/round/Search.h"

// A look back over a finished round: the search weighs every shot against the column it would
// have chosen, and keeps the few where its choice would have done clearly better. The caller
// plays the round's inputs on a session and hands over the board before each shot, one shot
// at a time, so the work can be spread over frames or run off the frame thread.
struct ReviewMark {
    // The shot's number in its round (from 0) and the columns played and preferred.
    int shot = 0;
    int played = 0;
    int best = 0;
    // How much more the preferred column was worth to the search.
    double gain = 0;
};

struct ReviewLimits {
    SearchLimits search;
    // The least gain that marks a shot, in evaluation points (about points of score; a brick
    // walled in under a larger one costs 600).
    double leastGain = 500;
    // The most marks kept: the largest gains, in the order of the round.
    size_t most = 5;
};

class RoundReview {
  public:
    explicit RoundReview(ReviewLimits limits) : limits_(limits) {}

    // Weighs shot number `shot`, fired into `played` on the board `before` (the round waiting
    // for it).
    void Consider(const RoundSession& before, int shot, int played);

    // The marks so far, in the order of the round.
    std::vector<ReviewMark> Marks() const;

  private:
    ReviewLimits limits_;
    std::vector<ReviewMark> candidates_;
};
