#include "game/round/Search.h"

#include <algorithm>

#include "game/round/BoardRules.h"

namespace {

// A shot that has not settled after this many steps is taken as settled (no shot of the game
// comes close; it only keeps a broken setup from hanging the search).
constexpr int kMaxSettleSteps = 20000;

using Clock = std::chrono::steady_clock;

bool Terminal(const RoundSession& session) {
    return session.Ended() || session.OfferOpen();
}

class Expectimax {
  public:
    Expectimax(const SearchLimits& limits, Clock::time_point deadline, bool timed)
        : limits_(limits), start_(Clock::now()), deadline_(deadline), timed_(timed) {}

    // The expected value of firing `column` from `session` with `depth` shots to look at.
    double ShotValue(const RoundSession& session, int column, int depth) {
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
            if (row.value > config.maxValue || row.weight <= 0)
                continue;
            RoundSession drawn = after;
            drawn.AssumeNext(row.value);
            sum += row.weight * BestValue(drawn, depth - 1);
            weights += row.weight;
        }
        return weights > 0 ? sum / weights : BestValue(after, depth - 1);
    }

    double BestValue(const RoundSession& session, int depth) {
        double best = ShotValue(session, 0, depth);
        for (int column = 1; column < rules::kColumns && !stopped_; ++column)
            best = std::max(best, ShotValue(session, column, depth));
        return best;
    }

    long Expansions() const { return expansions_; }
    // The budget ran out: the values given since are meaningless.
    bool Stopped() const { return stopped_; }

  private:
    // Stops before an expansion that would likely end past the deadline, from the mean cost of
    // this depth's expansions so far (the deadline itself before the first), with room for
    // it and for the return through the levels above it.
    bool TimeUp() const {
        const Clock::time_point now = Clock::now();
        const Clock::duration mean =
            expansions_ > 0 ? (now - start_) / expansions_ : Clock::duration{};
        return now + 3 * mean > deadline_;
    }

    const SearchLimits& limits_;
    Clock::time_point start_;
    Clock::time_point deadline_;
    bool timed_;
    long expansions_ = 0;
    bool stopped_ = false;
};

// The chance, from the next-value table, that a drawn value is `value`.
double DrawChance(const rules::Config& config, int value) {
    double match = 0;
    double total = 0;
    for (const rules::NextValueRow& row : config.nextValues) {
        if (row.value > config.maxValue)
            continue;
        total += row.weight;
        if (row.value == value)
            match += row.weight;
    }
    return total > 0 ? match / total : 0;
}

}  // namespace

void PlayShot(RoundSession& session, int column) {
    TickInput input{.shot = column};
    for (int step = 0; step < kMaxSettleSteps; ++step) {
        const RoundEvents& events = session.Step(input);
        input = {};
        for (const RoundEvent& event : events) {
            if (event.kind == RoundEvent::Kind::NoticeDue)
                input.action = RoundAction::NoticeClosed;
        }
        if (Terminal(session))
            return;
        if (input.action == RoundAction::None && session.WaitsForShot())
            return;
    }
}

double Evaluate(const RoundSession& session, const SearchWeights& weights) {
    const rules::Round& round = session.Round();
    if (Terminal(session))
        return round.score - weights.loss;
    const rules::Config& config = session.Setup().config;
    double value = weights.score * round.score;
    for (const rules::Column& cells : round.columns) {
        const double count = static_cast<double>(cells.size());
        value -= weights.height * count * count;
        for (size_t i = 1; i < cells.size(); ++i) {
            if (cells[i - 1].value < cells[i].value)
                value -= weights.walledIn;
        }
        if (!cells.empty()) {
            const int lowest = cells.back().value;
            value += weights.mergeChance * lowest * DrawChance(config, lowest);
        }
    }
    const float room = rules::RowsAboveBottomLine(round, session.ContentY());
    const double shortOf = std::max(0.0f, weights.safeRows - room);
    value -= weights.danger * shortOf * shortOf;
    return value;
}

SearchChoice BestColumn(const RoundSession& session, const SearchLimits& limits) {
    SearchChoice choice;
    if (!session.WaitsForShot() || Terminal(session))
        return choice;
    const bool timed = limits.budget.count() > 0;
    const Clock::time_point deadline = Clock::now() + limits.budget;
    RoundSession root = session;
    root.SetSnapshotsOnResolve(false);
    for (int depth = 1; depth <= std::max(1, limits.depth); ++depth) {
        // Depth 1 always finishes, so there is a choice to fall back on.
        Expectimax search(limits, deadline, timed && depth > 1);
        std::array<double, rules::kColumns> values{};
        for (int column = 0; column < rules::kColumns; ++column)
            values[static_cast<size_t>(column)] = search.ShotValue(root, column, depth);
        choice.expansions += search.Expansions();
        if (search.Stopped()) {
            choice.cutShort = true;
            break;
        }
        choice.depth = depth;
        choice.values = values;
        // The first of equal columns, so that ties are broken the same way every time.
        choice.column =
            static_cast<int>(std::max_element(values.begin(), values.end()) - values.begin());
    }
    return choice;
}
