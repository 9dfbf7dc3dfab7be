/*
 * Holds finished rounds in one map by id, while each mode's ranking and the list of latest rounds
 * hold ids only. Running totals are kept apart, so a mode's figures outlive its rounds. Add
 * updates the totals and lists, then drops the rounds no list names any more; FromParts builds the
 * same state from stored pieces, filling in lists and totals that are absent. An id in a list must
 * be in the map: Top, Last and Add look it up with at(), which throws otherwise.
 */
#include "game/records/RecordBook.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>

namespace records {
namespace {

bool ValidMode(int mode) {
    return mode >= 0 && mode < RecordBook::kModes;
}

// a + b without passing the type's largest value (both are never negative).
template <class T>
T Saturated(T a, T b) {
    // Compares before adding, because signed overflow is undefined. A negative b would overflow
    // the subtraction itself, which is why Add clamps its amounts to 0 first.
    return a > std::numeric_limits<T>::max() - b ? std::numeric_limits<T>::max() : a + b;
}

const std::vector<int>& NoIds() {
    // Static, so the reference TopIds returns for an unknown mode stays valid after the call.
    static const std::vector<int> none;
    return none;
}

}  // namespace

// Files a finished round under a fresh id and returns that id, or 0 for an unknown mode, which
// changes nothing. The id in the record passed in is overwritten.
int RecordBook::Add(RoundRecord record) {
    if (!ValidMode(record.mode))
        return 0;
    // Ids only rise, so the last one must not be used up: the increment below would overflow.
    if (nextId_ == INT_MAX)
        Renumber();
    const int id = nextId_++;
    record.id = id;
    const int mode = record.mode;
    std::vector<int> dropped;
    // A hinted round appears only among the latest rounds. It touches neither ranking nor totals,
    // and its placement carries just the id.
    if (record.hinted) {
        rounds_[id] = std::move(record);
        AddToLast(id, dropped);
        for (int gone : dropped)
            Forget(gone);
        lastPlacement_ = Placement{.id = id};
        return id;
    }
    Totals& totals = totals_[mode];
    Placement placement;
    placement.id = id;
    // Must be read before bestScore is raised below. Equalling the best is not a new best.
    placement.newBest = record.score > totals.bestScore;
    totals.rounds = Saturated(totals.rounds, 1);
    totals.scoreSum = Saturated<int64_t>(totals.scoreSum, std::max(record.score, 0));
    totals.largestEver = std::max(totals.largestEver, record.largest);
    totals.merges = Saturated<int64_t>(totals.merges, std::max(record.merges, 0));
    totals.seconds = Saturated<int64_t>(totals.seconds, std::max(record.seconds, 0));
    totals.bestScore = std::max(totals.bestScore, record.score);
    totals.recentScores.push_back(record.score);
    // Scores are kept in order of play, so the front one is the oldest.
    if (totals.recentScores.size() > kMedianWindow)
        totals.recentScores.erase(totals.recentScores.begin());

    // Copied out because the record is moved into the map on the next line, and the ranking search
    // still needs its score.
    const int score = record.score;
    rounds_[id] = std::move(record);

    // Best first; an equal score does not pass an earlier round.
    std::vector<int>& top = topIds_[mode];
    // Finds the first strictly lower score. With 90, 70, 70, 50 in the list, a new 70 goes in at
    // index 3, behind both equal rounds, and gets place 4.
    const auto at = std::find_if(top.begin(), top.end(),
                                 [&](int other) { return rounds_.at(other).score < score; });
    const auto inserted = top.insert(at, id);
    const size_t place = static_cast<size_t>(inserted - top.begin());
    // The list is cut after the insertion, so a round too weak for the ranking is dropped here at
    // once; its place is then past the end and reported as 0.
    if (top.size() > kTopSize) {
        dropped.assign(top.begin() + kTopSize, top.end());
        top.resize(kTopSize);
    }
    placement.topPlace = place < kTopSize ? static_cast<int>(place) + 1 : 0;

    AddToLast(id, dropped);
    // Runs only after both lists are final: a round pushed out of the ranking may still be among
    // the latest, and the reverse. An id dropped from both lists is harmless the second time.
    for (int gone : dropped)
        Forget(gone);
    lastPlacement_ = placement;
    return id;
}

// Puts the newest id first and appends those pushed off the end to `dropped`. It erases no round
// itself, as a ranking may still name it.
void RecordBook::AddToLast(int id, std::vector<int>& dropped) {
    lastIds_.insert(lastIds_.begin(), id);
    if (lastIds_.size() > kLastSize) {
        dropped.insert(dropped.end(), lastIds_.begin() + kLastSize, lastIds_.end());
        lastIds_.resize(kLastSize);
    }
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
    // Guards the division: a mode without rounds keeps the default average of 0.
    if (totals.rounds > 0)
        stats.average = static_cast<double>(totals.scoreSum) / totals.rounds;
    // Sorts a copy, since the stored order tells Add which score to discard next.
    std::vector<int> scores = totals.recentScores;
    if (!scores.empty()) {
        std::sort(scores.begin(), scores.end());
        const size_t half = scores.size() / 2;
        // An even count takes the mean of the middle two: 10, 20, 30, 40 gives (20 + 30) / 2 = 25.
        // The cast makes the addition a double one, so two large scores cannot overflow int.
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

bool RecordBook::operator==(const RecordBook& other) const {
    // lastPlacement_ is left out, so books with the same contents are equal whatever was added
    // last.
    return nextId_ == other.nextId_ && rounds_ == other.rounds_ && topIds_ == other.topIds_ &&
           lastIds_ == other.lastIds_ && totals_ == other.totals_;
}

// Rebuilds a book from stored pieces; nullopt marks a list or totals that were lost. The rounds go
// in first because everything else is checked against them or derived from them, and rounds no
// list names are removed last, so that lost totals can still count them.
RecordBook RecordBook::FromParts(int nextId, std::vector<RoundRecord> rounds,
                                 std::vector<std::optional<std::vector<int>>> topIds,
                                 std::optional<std::vector<int>> lastIds,
                                 std::vector<std::optional<Totals>> totals) {
    RecordBook book;
    for (RoundRecord& round : rounds) {
        // Skipped rounds also vanish from the lists, as `held` below passes only ids found in the
        // map. Of two rounds with the same id, the later one stays.
        if (round.id < 1 || !ValidMode(round.mode))
            continue;
        const int id = round.id;
        book.rounds_[id] = std::move(round);
    }
    // The rounds of `mode` that count in its ranking and figures (every round for -1).
    const auto roundsOf = [&](int mode) {
        std::vector<int> ids;
        for (const auto& [id, round] : book.rounds_) {
            if (mode < 0 || (round.mode == mode && !round.hinted))
                ids.push_back(id);
        }
        return ids;
    };
    // Ids the book holds, each once, at most `limit` of them.
    const auto held = [&](const std::vector<int>& ids, int mode, size_t limit) {
        std::vector<int> out;
        for (int id : ids) {
            const auto it = book.rounds_.find(id);
            // A hinted round is never ranked, whatever a stored list says.
            if (it != book.rounds_.end() &&
                (mode < 0 || (it->second.mode == mode && !it->second.hinted)) &&
                std::find(out.begin(), out.end(), id) == out.end() && out.size() < limit)
                out.push_back(id);
        }
        return out;
    };
    topIds.resize(kModes);
    totals.resize(kModes);
    for (int mode = 0; mode < kModes; ++mode) {
        // A lost list is the mode's best rounds the book still holds (ids rise with time, so
        // the stable sort keeps an earlier round ahead of an equal later one).
        std::vector<int> top = topIds[mode] ? *topIds[mode] : roundsOf(mode);
        // Stored lists are sorted again as well, since Add's search relies on best-first order.
        // Ids without a round go to the end, which keeps the comparison consistent until `held`
        // removes them.
        std::stable_sort(top.begin(), top.end(), [&](int a, int b) {
            const auto ia = book.rounds_.find(a), ib = book.rounds_.find(b);
            if (ia == book.rounds_.end() || ib == book.rounds_.end())
                return ia != book.rounds_.end() && ib == book.rounds_.end();
            return ia->second.score > ib->second.score;
        });
        book.topIds_[mode] = held(top, mode, kTopSize);
    }
    std::vector<int> last = lastIds ? *lastIds : roundsOf(-1);
    // roundsOf gives rising ids, oldest first, while this list runs newest first. A stored list
    // keeps its order.
    if (!lastIds)
        std::reverse(last.begin(), last.end());
    book.lastIds_ = held(last, -1, kLastSize);
    for (int mode = 0; mode < kModes; ++mode) {
        Totals& modeTotals = book.totals_[mode];
        if (totals[mode]) {
            modeTotals = std::move(*totals[mode]);
        } else {
            // Lost totals count what the rounds still held show.
            for (int id : roundsOf(mode)) {
                const RoundRecord& round = book.rounds_.at(id);
                modeTotals.rounds += 1;
                modeTotals.scoreSum += round.score;
                modeTotals.largestEver = std::max(modeTotals.largestEver, round.largest);
                modeTotals.merges += round.merges;
                modeTotals.seconds += round.seconds;
                modeTotals.bestScore = std::max(modeTotals.bestScore, round.score);
                modeTotals.recentScores.push_back(round.score);
            }
        }
        // Applies to stored and recounted scores alike. Add removes just one score at a time, so a
        // longer list would never shrink to the window.
        auto& recent = modeTotals.recentScores;
        if (recent.size() > kMedianWindow)
            recent.erase(recent.begin(), recent.end() - kMedianWindow);
    }
    int highest = 0;
    for (const auto& [id, round] : book.rounds_)
        highest = std::max(highest, id);
    // The next id must lie above every id held, or Add would overwrite a round. With a stored 5
    // and a highest id of 9 it becomes 10. At INT_MAX it stays there, and the next Add renumbers.
    book.nextId_ = std::max(nextId, highest == INT_MAX ? INT_MAX : highest + 1);
    // Collected first and erased afterwards, because erasing inside the range loop would
    // invalidate its iterator.
    std::vector<int> unreferenced;
    for (const auto& [id, round] : book.rounds_) {
        if (!book.Referenced(id))
            unreferenced.push_back(id);
    }
    for (int id : unreferenced)
        book.rounds_.erase(id);
    return book;
}

// Gives the rounds new ids from 1 up, in their old order, so a higher id still means a later
// round: 3, 7 and 20 become 1, 2 and 3, and the next id is 4. Ids handed out earlier no longer
// name the same rounds afterwards.
void RecordBook::Renumber() {
    std::map<int, int> renamed;
    std::map<int, RoundRecord> rounds;
    for (auto& [id, round] : rounds_) {
        const int fresh = static_cast<int>(renamed.size()) + 1;
        renamed[id] = fresh;
        round.id = fresh;
        rounds[fresh] = std::move(round);
    }
    rounds_ = std::move(rounds);
    for (auto& top : topIds_) {
        for (int& id : top)
            id = renamed.at(id);
    }
    for (int& id : lastIds_)
        id = renamed.at(id);
    nextId_ = static_cast<int>(renamed.size()) + 1;
    // The round placed last may no longer be held; id 0 then names no round, as real ids start at
    // 1.
    lastPlacement_.id = renamed.count(lastPlacement_.id) ? renamed.at(lastPlacement_.id) : 0;
}

void RecordBook::Forget(int id) {
    if (!Referenced(id))
        rounds_.erase(id);
}

// Searches every mode's ranking and the latest rounds. A new list of ids must be added here and in
// Renumber, or its rounds would be erased or its ids go stale.
bool RecordBook::Referenced(int id) const {
    for (const auto& top : topIds_) {
        if (std::find(top.begin(), top.end(), id) != top.end())
            return true;
    }
    return std::find(lastIds_.begin(), lastIds_.end(), id) != lastIds_.end();
}

}  // namespace records
