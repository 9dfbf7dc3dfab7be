#include "game/round/Search.h"

#include <algorithm>

#include "game/round/BoardRules.h"
#include "game/round/Expectimax.h"

namespace {

// A shot that has not settled after this many steps is taken as settled (no shot of the game
// comes close; it only keeps a broken setup from hanging the search).
constexpr int kMaxSettleSteps = 20000;

using search::Clock;
using search::Terminal;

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
        search::Expectimax search(limits, deadline, timed && depth > 1);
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
