#pragma once

#include <array>
#include <chrono>

#include "game/round/RoundSession.h"

// A look-ahead over copies of the round session: for each column the shot is fired and played
// until the round waits again, then the expectation over the next-value table of the best
// following shot, and so on to a depth. The value still to be drawn is never read from the
// round's streams: every draw the search meets is averaged over the table by its weights, so
// it knows no more than the player does. Nothing here reads a clock except to respect a
// budget, and nothing draws at random: the same state and limits give the same choice.

// Weights of the evaluation of a board the search stops at, tuned with `sim --bot search` on
// the normal and the hard mode (less weight on height or on walled-in bricks, or more on the
// room above the bottom line, all scored lower there).
struct SearchWeights {
    double score = 1.0;
    // Per squared brick count of each column.
    double height = 10.0;
    // Per squared row short of `safeRows` of room above the bottom line.
    double danger = 300.0;
    float safeRows = 1.0f;
    // Per point of value of a column's lowest brick, by the chance that the waiting value
    // matches it.
    double mergeChance = 2.0;
    // Per brick above a larger one in its column (the smaller one is walled in).
    double walledIn = 600.0;
    // A round that reached the bottom line.
    double loss = 1e7;
};

struct SearchLimits {
    // Shots looked ahead, from 1 (each column's shot alone).
    int depth = 2;
    // Wall time one decision may take, zero for none. Depths are searched one after another;
    // one the budget cuts off is dropped and the deepest finished one decides (depth 1 always
    // finishes), so within its budget a decision is exactly that of its depth.
    std::chrono::microseconds budget{0};
    SearchWeights weights;
};

struct SearchChoice {
    // The best column, -1 when the round does not wait for a shot.
    int column = -1;
    // The depth that decided, and whether the budget cut a deeper one off.
    int depth = 0;
    bool cutShort = false;
    // Shots played on copies.
    long expansions = 0;
    // Each column's expected evaluation at `depth`.
    std::array<double, rules::kColumns> values{};
};

SearchChoice BestColumn(const RoundSession& session, const SearchLimits& limits);

// Fires into `column` and steps `session` until it waits for the next shot or the round ends,
// closing a big-number notice as a player does.
void PlayShot(RoundSession& session, int column);

// The value of a board the round waits on (or has ended on) for the search.
double Evaluate(const RoundSession& session, const SearchWeights& weights);
