/*
 * Runs the column search as a queue of small pieces, so that a caller can spread it over many
 * calls. The constructor plays each column's first shot once and keeps the boards; Advance then
 * takes pieces in order, and finishing a depth publishes its choice and queues the next one. The
 * pieces of a depth add to shared sums per column, so its values count only once the last piece
 * has run.
 */
#include "game/round/SearchJob.h"

#include <algorithm>

#include "game/round/Expectimax.h"

using search::Clock;

SearchJob::SearchJob(const RoundSession& session, const SearchLimits& limits)
    : limits_(limits), root_(session) {
    limits_.depth = std::max(1, limits_.depth);
    // With no shot to choose, after_ and pieces_ stay empty, and done_ keeps Advance from reaching
    // into them.
    if (!root_.WaitsForShot() || search::Terminal(root_)) {
        done_ = true;
        return;
    }
    root_.SetSnapshotsOnResolve(false);
    for (int column = 0; column < rules::kColumns; ++column) {
        RoundSession after = root_;
        PlayShot(after, column);
        leaf_[static_cast<size_t>(column)] = search::Terminal(after);
        after_.push_back(std::move(after));
    }
    // The first shots are counted once, because every depth starts from the same stored boards.
    choice_.expansions = rules::kColumns;
    // Counted ahead for Progress. With three drawable rows and no round ended or in its tutorial,
    // depth 1 adds one piece per column and depth 2 adds three.
    for (int depth = 1; depth <= limits_.depth; ++depth)
        piecesTotal_ += PiecesOf(depth).size();
    pieces_ = PiecesOf(depth_);
}

std::vector<SearchJob::Piece> SearchJob::PiecesOf(int depth) const {
    std::vector<Piece> pieces;
    for (int column = 0; column < rules::kColumns; ++column) {
        const RoundSession& after = after_[static_cast<size_t>(column)];
        const rules::Config& config = after.Setup().config;
        // Splitting by drawn value makes sense only if another shot follows, the round goes on,
        // and the tutorial no longer fixes the value.
        const bool draws =
            depth > 1 && !leaf_[static_cast<size_t>(column)] && after.Round().tutorialComplete &&
            std::any_of(config.nextValues.begin(), config.nextValues.end(),
                        [&](const auto& row) { return search::Drawable(config, row); });
        if (!draws) {
            pieces.push_back({column});
            continue;
        }
        for (const rules::NextValueRow& row : config.nextValues) {
            if (search::Drawable(config, row))
                pieces.push_back({column, row.value, row.weight});
        }
    }
    return pieces;
}

bool SearchJob::Advance(std::chrono::microseconds slice) {
    const Clock::time_point start = Clock::now();
    // Time from earlier calls. The time spent in this call is measured from its start, so it is
    // added to this fixed base each turn and never counted twice; pauses between calls cost no
    // budget.
    const Clock::duration worked = worked_;
    while (!done_) {
        RunPiece(pieces_[next_++]);
        ++piecesDone_;
        if (next_ == pieces_.size())
            FinishDepth();
        const Clock::duration spent = Clock::now() - start;
        worked_ = worked + spent;
        // Checked between pieces, so the budget can be overrun by one piece. Needing a finished
        // depth protects depth 1, and testing done_ first keeps a search that has just completed
        // from being marked as cut short.
        if (!done_ && limits_.budget.count() > 0 && choice_.depth >= 1 &&
            worked_ >= limits_.budget) {
            // The depth under way is dropped; the deepest finished one decides.
            choice_.cutShort = true;
            done_ = true;
        }
        if (slice.count() > 0 && spent >= slice)
            break;
    }
    return done_;
}

void SearchJob::RunPiece(const Piece& piece) {
    const size_t column = static_cast<size_t>(piece.column);
    const RoundSession& after = after_[column];
    // The tree gets no deadline of its own, since Advance watches the time.
    search::Expectimax tree(limits_, Clock::time_point{}, false);
    if (depth_ <= 1 || leaf_[column]) {
        values_[column] = Evaluate(after, limits_.weights);
    } else if (piece.drawn < 0) {
        // The tutorial's shot, or a table with nothing to draw: the next shot as it stands.
        values_[column] = tree.BestValue(after, depth_ - 1);
    } else {
        RoundSession drawn = after;
        drawn.AssumeNext(piece.drawn);
        // A running weighted mean: values 100 and 20 with weights 3 and 1 give 300 / 3 = 100 after
        // the first piece and 320 / 4 = 80 after the second.
        sums_[column] += piece.weight * tree.BestValue(drawn, depth_ - 1);
        weights_[column] += piece.weight;
        values_[column] = sums_[column] / weights_[column];
    }
    choice_.expansions += tree.Expansions();
}

void SearchJob::FinishDepth() {
    choice_.depth = depth_;
    choice_.values = values_;
    // The first of equal columns, as BestColumn breaks ties.
    choice_.column =
        static_cast<int>(std::max_element(values_.begin(), values_.end()) - values_.begin());
    if (depth_ >= limits_.depth) {
        done_ = true;
        return;
    }
    ++depth_;
    pieces_ = PiecesOf(depth_);
    next_ = 0;
    // values_ needs no clearing, as every column has at least one piece at each depth and so is
    // written again.
    sums_ = {};
    weights_ = {};
}

double SearchJob::Progress() const {
    // A search ended by its budget also reports 1, although some pieces never ran.
    if (done_ || piecesTotal_ == 0)
        return 1;
    return static_cast<double>(piecesDone_) / static_cast<double>(piecesTotal_);
}
