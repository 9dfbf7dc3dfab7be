#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <vector>

#include "game/round/Search.h"

// BestColumn in pieces, for a caller that cannot wait for the whole search at once: the page
// runs a few pieces each frame, a worker thread runs them all. A piece is one first shot at
// one depth, or one first shot with one drawn value after it, so none takes long. Given the
// time it asks for, it chooses exactly as BestColumn at the same depth without a budget: the
// same values in the same order of addition. `limits.budget` bounds the time spent working
// (zero for none): a depth it cuts off is dropped, as BestColumn drops it, and depth 1 always
// finishes.
class SearchJob {
  public:
    SearchJob(const RoundSession& session, const SearchLimits& limits);

    // Works on until about `slice` has passed (zero: until done), at least one piece; true
    // once the search is over.
    bool Advance(std::chrono::microseconds slice = std::chrono::microseconds{0});
    bool Done() const { return done_; }
    // The deepest finished depth's choice (column -1 before depth 1 finished, and when the round
    // does not wait for a shot).
    const SearchChoice& Choice() const { return choice_; }
    // The share of the pieces done, from 0 to 1.
    double Progress() const;

  private:
    struct Piece {
        int column = 0;
        // The drawn value after the first shot (-1: none, the first shot's value alone).
        int drawn = -1;
        int weight = 0;
    };
    // The pieces of one depth, in the order BestColumn adds their values up.
    std::vector<Piece> PiecesOf(int depth) const;
    void RunPiece(const Piece& piece);
    void FinishDepth();

    SearchLimits limits_;
    RoundSession root_;
    // Each column's first shot played, and whether the search goes on after it.
    std::vector<RoundSession> after_;
    std::array<bool, rules::kColumns> leaf_{};
    int depth_ = 1;
    std::vector<Piece> pieces_;
    size_t next_ = 0;
    std::array<double, rules::kColumns> sums_{};
    std::array<double, rules::kColumns> weights_{};
    std::array<double, rules::kColumns> values_{};
    size_t piecesDone_ = 0;
    size_t piecesTotal_ = 0;
    std::chrono::steady_clock::duration worked_{};
    SearchChoice choice_;
    bool done_ = false;
};
