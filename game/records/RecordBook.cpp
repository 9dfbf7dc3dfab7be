/*
 * Ranks finished rounds and keeps running statistics for each mode. A round is stored once, in a
 * map by id, and the top and last lists hold only ids that point into it. Adding a round updates
 * the totals, then both lists, and last of all frees the rounds that no list names any more.
 * Totals outlive the rounds they counted. A book rebuilt from stored parts is brought under the
 * same size limits before use.
 */
#include "game/records/RecordBook.h"

#include <algorithm>

namespace records {
namespace {

bool ValidMode(int mode) {
    return mode >= 0 && mode < RecordBook::kModes;
}

const std::vector<int>& NoIds() {
    static const std::vector<int> none;
    return none;
}

}  // namespace

int RecordBook::Add(RoundRecord record) {
    if (!ValidMode(record.mode))
        return 0;
    const int id = nextId_++;
    record.id = id;
    const int mode = record.mode;
    Totals& totals = totals_[mode];
    Placement placement;
    placement.id = id;
    // Compared before bestScore is raised below, or no round could beat it. bestScore starts at 0,
    // so a first round scoring 0 is no new best.
    placement.newBest = record.score > totals.bestScore;
    totals.rounds += 1;
    totals.scoreSum += record.score;
    totals.largestEver = std::max(totals.largestEver, record.largest);
    totals.merges += record.merges;
    totals.seconds += record.seconds;
    totals.bestScore = std::max(totals.bestScore, record.score);
    totals.recentScores.push_back(record.score);
    // The list grows by one score per call, so removing the single oldest is enough.
    if (totals.recentScores.size() > kMedianWindow)
        totals.recentScores.erase(totals.recentScores.begin());

    // Copied out because the next line moves the record away.
    const int score = record.score;
    rounds_[id] = std::move(record);

    // Best first; an equal score does not pass an earlier round.
    std::vector<int>& top = topIds_[mode];
    // Finds the first strictly lower score: a new 70 among 90, 70, 70, 50 goes in at index 3,
    // which is place 4.
    const auto at = std::find_if(top.begin(), top.end(),
                                 [&](int other) { return rounds_.at(other).score < score; });
    const auto inserted = top.insert(at, id);
    const size_t place = static_cast<size_t>(inserted - top.begin());
    std::vector<int> dropped;
    if (top.size() > kTopSize) {
        dropped.assign(top.begin() + kTopSize, top.end());
        top.resize(kTopSize);
    }
    placement.topPlace = place < kTopSize ? static_cast<int>(place) + 1 : 0;

    // A round that missed the top is in `dropped` already, but its id here keeps it stored.
    lastIds_.insert(lastIds_.begin(), id);
    if (lastIds_.size() > kLastSize) {
        dropped.insert(dropped.end(), lastIds_.begin() + kLastSize, lastIds_.end());
        lastIds_.resize(kLastSize);
    }
    // Runs once both lists are cut, since Forget keeps a round either still names. An id dropped
    // from both lists comes twice; the second erase finds nothing.
    for (int gone : dropped)
        Forget(gone);
    lastPlacement_ = placement;
    return id;
}

std::vector<RoundRecord> RecordBook::Top(int mode) const {
    std::vector<RoundRecord> out;
    for (int id : TopIds(mode))
        out.push_back(rounds_.at(id));
    return out;
}

std::vector<RoundRecord> RecordBook::Last() const {
    std::vector<RoundRecord> out;
    for (int id : lastIds_)
        out.push_back(rounds_.at(id));
    return out;
}

ModeStats RecordBook::Stats(int mode) const {
    ModeStats stats;
    if (!ValidMode(mode))
        return stats;
    const Totals& totals = totals_[mode];
    stats.rounds = totals.rounds;
    stats.largestEver = totals.largestEver;
    stats.merges = totals.merges;
    stats.secondsPlayed = totals.seconds;
    if (totals.rounds > 0)
        stats.average = static_cast<double>(totals.scoreSum) / totals.rounds;
    // Sorts a copy, as recentScores must stay in order of age for Add to drop the oldest.
    std::vector<int> scores = totals.recentScores;
    if (!scores.empty()) {
        std::sort(scores.begin(), scores.end());
        const size_t half = scores.size() / 2;
        // Scores 10, 20, 40, 70 give half = 2 and (20 + 40) / 2 = 30. The cast makes the sum a
        // double, so two large scores cannot overflow int.
        stats.median = scores.size() % 2 == 1
                           ? scores[half]
                           : (static_cast<double>(scores[half - 1]) + scores[half]) / 2.0;
    }
    return stats;
}

std::optional<RoundRecord> RecordBook::Find(int id) const {
    const auto it = rounds_.find(id);
    if (it == rounds_.end())
        return std::nullopt;
    return it->second;
}

const RecordBook::Totals& RecordBook::ModeTotals(int mode) const {
    static const Totals none;
    return ValidMode(mode) ? totals_[mode] : none;
}

const std::vector<int>& RecordBook::TopIds(int mode) const {
    return ValidMode(mode) ? topIds_[mode] : NoIds();
}

// lastPlacement_ is left out: FromParts does not restore it, so a reloaded book could differ from
// the saved one by that alone.
bool RecordBook::operator==(const RecordBook& other) const {
    return nextId_ == other.nextId_ && rounds_ == other.rounds_ && topIds_ == other.topIds_ &&
           lastIds_ == other.lastIds_ && totals_ == other.totals_;
}

RecordBook RecordBook::FromParts(int nextId, std::vector<RoundRecord> rounds,
                                 std::vector<std::vector<int>> topIds, std::vector<int> lastIds,
                                 std::vector<Totals> totals) {
    RecordBook book;
    for (RoundRecord& round : rounds) {
        const int id = round.id;
        book.rounds_[id] = std::move(round);
    }
    const auto known = [&](int id) { return book.rounds_.count(id) != 0; };
    for (int mode = 0; mode < kModes && mode < static_cast<int>(topIds.size()); ++mode) {
        for (int id : topIds[mode]) {
            // Ids without a round, or whose round belongs to another mode, are skipped.
            if (known(id) && book.rounds_.at(id).mode == mode &&
                book.topIds_[mode].size() < kTopSize)
                book.topIds_[mode].push_back(id);
        }
        // Add relies on best-first order to find a place. The stable sort leaves ties in their
        // stored order.
        std::stable_sort(book.topIds_[mode].begin(), book.topIds_[mode].end(), [&](int a, int b) {
            return book.rounds_.at(a).score > book.rounds_.at(b).score;
        });
    }
    for (int id : lastIds) {
        if (known(id) && book.lastIds_.size() < kLastSize)
            book.lastIds_.push_back(id);
    }
    for (int mode = 0; mode < kModes && mode < static_cast<int>(totals.size()); ++mode) {
        book.totals_[mode] = std::move(totals[mode]);
        auto& recent = book.totals_[mode].recentScores;
        if (recent.size() > kMedianWindow)
            recent.erase(recent.begin(), recent.end() - kMedianWindow);
    }
    int highest = 0;
    for (const auto& [id, round] : book.rounds_)
        highest = std::max(highest, id);
    // A new id must not match a held one, or Add would overwrite that round: a stored next id of 5
    // beside a round 9 becomes 10.
    book.nextId_ = std::max(nextId, highest + 1);
    // Gathered first, because erasing inside the loop would invalidate its iterator.
    std::vector<int> unreferenced;
    for (const auto& [id, round] : book.rounds_) {
        if (!book.Referenced(id))
            unreferenced.push_back(id);
    }
    for (int id : unreferenced)
        book.rounds_.erase(id);
    return book;
}

void RecordBook::Forget(int id) {
    if (!Referenced(id))
        rounds_.erase(id);
}

bool RecordBook::Referenced(int id) const {
    for (const auto& top : topIds_) {
        if (std::find(top.begin(), top.end(), id) != top.end())
            return true;
    }
    return std::find(lastIds_.begin(), lastIds_.end(), id) != lastIds_.end();
}

}  // namespace records
