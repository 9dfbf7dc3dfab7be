/*
 * Searches each board handed over and stores the shots that fell short; sorting and trimming work
 * on a copy, so more shots can follow.
 */
#include "game/round/Review.h"

#include <algorithm>

void RoundReview::Consider(const RoundSession& before, int shot, int played) {
    // `played` indexes the search's values below, so a column outside 0 to 4 is dropped first.
    if (played < 0 || played >= rules::kColumns)
        return;
    const SearchChoice choice = BestColumn(before, limits_.search);
    if (choice.column < 0 || choice.column == played)
        return;
    const double gain = choice.values[static_cast<size_t>(choice.column)] -
                        choice.values[static_cast<size_t>(played)];
    if (gain >= limits_.leastGain)
        candidates_.push_back({shot, played, choice.column, gain});
}

std::vector<ReviewMark> RoundReview::Marks() const {
    std::vector<ReviewMark> marks = candidates_;
    // The largest gains (an earlier shot first among equal ones), shown in the round's order.
    std::stable_sort(marks.begin(), marks.end(),
                     [](const ReviewMark& a, const ReviewMark& b) { return a.gain > b.gain; });
    // Must come between the two sorts: cut in shot order, it would drop the latest shots, not the
    // smallest gains.
    if (marks.size() > limits_.most)
        marks.resize(limits_.most);
    std::sort(marks.begin(), marks.end(),
              [](const ReviewMark& a, const ReviewMark& b) { return a.shot < b.shot; });
    return marks;
}
