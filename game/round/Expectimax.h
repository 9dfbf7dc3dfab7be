#pragma once

#include <chrono>

#include "game/round/Search.h"

// The look-ahead the search and its sliced form share: the expected value of a shot over the
// next-value table, and the best of the five shots, to a depth.
namespace search {

using Clock = std::chrono::steady_clock;

// The round ended, or stopped on the continue offer: nothing more to look at.
bool Terminal(const RoundSession& session);

// Whether a row of the next-value table can be drawn.
bool Drawable(const rules::Config& config, const rules::NextValueRow& row);

class Expectimax {
  public:
    // Unbounded in time when `timed` is false.
    Expectimax(const SearchLimits& limits, Clock::time_point deadline, bool timed)
        : limits_(limits), start_(Clock::now()), deadline_(deadline), timed_(timed) {}

    // The expected value of firing `column` from `session` with `depth` shots to look at.
    double ShotValue(const RoundSession& session, int column, int depth);
    // The value of the best shot from `session` with `depth` shots to look at.
    double BestValue(const RoundSession& session, int depth);

    long Expansions() const { return expansions_; }
    // The budget ran out: the values given since are meaningless.
    bool Stopped() const { return stopped_; }

  private:
    bool TimeUp() const;

    const SearchLimits& limits_;
    Clock::time_point start_;
    Clock::time_point deadline_;
    bool timed_;
    long expansions_ = 0;
    bool stopped_ = false;
};

}  // namespace search
