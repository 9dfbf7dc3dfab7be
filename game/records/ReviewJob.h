#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "game/records/RecordedRound.h"
#include "game/round/Review.h"

namespace records {

// The review of a recorded round in pieces: the round is played again on the session and the
// search weighs each shot against its own choice, a few shots at a time, so the page can spread
// it over frames and the desktop can run it off the frame thread. `budget` bounds the whole
// review's working time (zero for none): the shots not weighed by then are left out.
class ReviewJob {
  public:
    ReviewJob(const RoundRecord& record, const ReviewLimits& limits,
              std::chrono::microseconds budget);

    // Works on until about `slice` has passed (zero: until done); true once it is over.
    bool Advance(std::chrono::microseconds slice = std::chrono::microseconds{0});
    bool Done() const { return done_; }
    // Why the round cannot be reviewed (empty when it can).
    const std::string& Refusal() const { return refusal_; }
    // The share of the round's shots weighed, from 0 to 1.
    double Progress() const;
    // The budget ran out before the last shot.
    bool CutShort() const { return cutShort_; }
    std::vector<ReviewMark> Marks() const { return review_.Marks(); }

  private:
    // Before the round, which its making sets.
    std::string refusal_;
    std::optional<RecordedRound> round_;
    RoundReview review_;
    std::chrono::microseconds budget_;
    std::chrono::steady_clock::duration worked_{};
    bool done_ = false;
    bool cutShort_ = false;
};

}  // namespace records
