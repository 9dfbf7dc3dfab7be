#include "game/round/Expectimax.h"

#include <algorithm>

namespace search {

bool Terminal(const RoundSession& session) {
    return session.Ended() || session.OfferOpen();
}

bool Drawable(const rules::Config& config, const rules::NextValueRow& row) {
    return row.value <= config.maxValue && row.weight > 0;
}

double Expectimax::ShotValue(const RoundSession& session, int column, int depth) {
    if (stopped_ || (timed_ && TimeUp())) {
        stopped_ = true;
        return 0;
    }
    RoundSession after = session;
    PlayShot(after, column);
    ++expansions_;
    if (depth <= 1 || Terminal(after))
        return Evaluate(after, limits_.weights);
    if (!after.Round().tutorialComplete)
        return BestValue(after, depth - 1);
    const rules::Config& config = after.Setup().config;
    double sum = 0;
    double weights = 0;
    for (const rules::NextValueRow& row : config.nextValues) {
        if (stopped_)
            return 0;
        if (!Drawable(config, row))
            continue;
        RoundSession drawn = after;
        drawn.AssumeNext(row.value);
        sum += row.weight * BestValue(drawn, depth - 1);
        weights += row.weight;
    }
    return weights > 0 ? sum / weights : BestValue(after, depth - 1);
}

double Expectimax::BestValue(const RoundSession& session, int depth) {
    double best = ShotValue(session, 0, depth);
    for (int column = 1; column < rules::kColumns && !stopped_; ++column)
        best = std::max(best, ShotValue(session, column, depth));
    return best;
}

// Stops before an expansion that would likely end past the deadline, from the mean cost of
// this depth's expansions so far (the deadline itself before the first), with room for it and
// for the return through the levels above it.
bool Expectimax::TimeUp() const {
    const Clock::time_point now = Clock::now();
    const Clock::duration mean = expansions_ > 0 ? (now - start_) / expansions_ : Clock::duration{};
    return now + 3 * mean > deadline_;
}

}  // namespace search
