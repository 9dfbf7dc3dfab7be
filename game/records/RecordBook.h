#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/records/ModeStats.h"
#include "game/records/RoundRecord.h"

namespace records {

// Where the last round added to the book placed.
struct Placement {
    // The round's id; 0 before any round was added this run.
    int id = 0;
    // It beat every earlier round of its mode (and scored above 0).
    bool newBest = false;
    // Its place in its mode's top 10, 1 = best; 0 when it is not in the top 10.
    int topPlace = 0;
};

// The ranking: the top 10 rounds of each mode, the last 10 rounds of any mode, and per-mode
// statistics. Rounds are kept by value; a round in both lists is stored once.
class RecordBook {
  public:
    static constexpr int kModes = 3;
    static constexpr size_t kTopSize = 10;
    static constexpr size_t kLastSize = 10;
    // Recent scores kept per mode for the median.
    static constexpr size_t kMedianWindow = 101;

    // Adds a finished round: gives it the next id (returned), ranks it and counts it in its
    // mode's statistics. A mode outside 0..kModes-1 is not ranked and returns 0.
    int Add(RoundRecord record);

    // The mode's best rounds, best first (ties: the earlier round first); at most kTopSize.
    std::vector<RoundRecord> Top(int mode) const;
    // The last rounds of every mode, newest first; at most kLastSize.
    std::vector<RoundRecord> Last() const;
    ModeStats Stats(int mode) const;
    // The round with `id` if the book still holds it.
    std::optional<RoundRecord> Find(int id) const;

    // Where the last round added placed.
    const Placement& LastPlacement() const { return lastPlacement_; }
    bool IsNewBest() const { return lastPlacement_.newBest; }
    int TopPlace() const { return lastPlacement_.topPlace; }

    bool operator==(const RecordBook&) const;

    // The per-mode totals, kept whatever leaves the lists.
    struct Totals {
        int rounds = 0;
        int64_t scoreSum = 0;
        int largestEver = 0;
        int64_t merges = 0;
        int64_t seconds = 0;
        int bestScore = 0;
        // The most recent scores, oldest first; at most kMedianWindow.
        std::vector<int> recentScores;

        bool operator==(const Totals&) const = default;
    };

    // What the stored text holds; RecordText reads and writes these.
    int NextId() const { return nextId_; }
    const std::map<int, RoundRecord>& Rounds() const { return rounds_; }
    const Totals& ModeTotals(int mode) const;
    // Rebuilds a book from stored parts, dropping rounds neither list refers to. A list or a
    // mode's totals that is missing (nullopt) is rebuilt from the rounds given.
    static RecordBook FromParts(int nextId, std::vector<RoundRecord> rounds,
                                std::vector<std::optional<std::vector<int>>> topIds,
                                std::optional<std::vector<int>> lastIds,
                                std::vector<std::optional<Totals>> totals);
    const std::vector<int>& TopIds(int mode) const;
    const std::vector<int>& LastIds() const { return lastIds_; }

  private:
    void Forget(int id);
    // Puts `id` first among the last rounds; ids that fall off the list join `dropped`.
    void AddToLast(int id, std::vector<int>& dropped);
    // Gives the rounds held the ids 1, 2, ... in their order, once the ids have run out.
    void Renumber();
    bool Referenced(int id) const;

    int nextId_ = 1;
    std::map<int, RoundRecord> rounds_;
    std::vector<std::vector<int>> topIds_ = std::vector<std::vector<int>>(kModes);
    std::vector<int> lastIds_;
    std::vector<Totals> totals_ = std::vector<Totals>(kModes);
    Placement lastPlacement_;
};

}  // namespace records
