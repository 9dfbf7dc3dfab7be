/*
 * Plays a recorded round again in resumable slices and has the search weigh each shot, until the
 * round is over or the budget is spent.
 */
#include "game/records/ReviewJob.h"

namespace records {

using Clock = std::chrono::steady_clock;

ReviewJob::ReviewJob(const RoundRecord& record, const ReviewLimits& limits,
                     std::chrono::microseconds budget)
    : round_(RecordedRound::Of(record, refusal_)), review_(limits), budget_(budget) {
    done_ = !round_.has_value();
}

bool ReviewJob::Advance(std::chrono::microseconds slice) {
    const Clock::time_point start = Clock::now();
    const Clock::duration worked = worked_;
    while (!done_) {
        if (const std::optional<int> shot = round_->ShotDue()) {
            // Weighed before Step plays it, while the session still stands where the shot was
            // chosen.
            review_.Consider(round_->Session(), static_cast<int>(round_->ShotsFired()), *shot);
            round_->Step();
        } else {
            // The steps between two shots are cheap: they run on to the next one at once.
            while (!round_->Over() && !round_->ShotDue())
                round_->Step();
        }
        const Clock::duration spent = Clock::now() - start;
        // The time spent covers the whole call, so it is added to the total at entry; adding it to
        // worked_ would count earlier passes again.
        worked_ = worked + spent;
        if (round_->Over()) {
            done_ = true;
        } else if (budget_.count() > 0 && worked_ >= budget_) {
            done_ = true;
            cutShort_ = true;
        }
        if (slice.count() > 0 && spent >= slice)
            break;
    }
    return done_;
}

double ReviewJob::Progress() const {
    // Zero shots would divide by zero; a review cut short also reads 1.
    if (done_ || !round_ || round_->Shots() == 0)
        return 1;
    return static_cast<double>(round_->ShotsFired()) / static_cast<double>(round_->Shots());
}

}  // namespace records
