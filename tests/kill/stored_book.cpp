/*
 * Cross-checks what one data directory's store says about finished rounds: the running round's
 * text, the ranked book and the progress record's counters. Problems are gathered as text, and a
 * store or book that cannot be read ends the check at once, since the later comparisons need its
 * numbers. The caller's BookCount carries the ranked total from one call to the next, so calls
 * have to follow the game's runs in order.
 */
#include "tests/kill/stored_book.h"

#include <algorithm>

#include "engine/store/sqlite_store.h"
#include "game/progress/GameDataManager.h"
#include "game/records/RecordText.h"
#include "game/records/RecordsManager.h"

std::vector<std::string> CheckStoredBook(const std::filesystem::path& dataDir, BookCount& count,
                                         int runs) {
    std::vector<std::string> problems;
    std::string why;
    const auto store = engine::SqliteStore::ReadOnly(dataDir, why);
    if (store == nullptr)
        return {"the store cannot be read for its records: " + why};
    for (const engine::StoreEntry& entry : store->Entries()) {
        if (entry.key.rfind(RecordsManager::C_DAMAGED_PREFIX, 0) == 0)
            problems.push_back("a record was set aside as damaged: " + entry.key);
    }
    if (store->HasKey(RecordsManager::C_RECORDING) &&
        !records::ReadRecordText(store->GetString(RecordsManager::C_RECORDING), why)) {
        problems.push_back("the running round's record does not read: " + why);
    }
    // A missing book is accepted only while no earlier call saw a ranked round; `count` stays as
    // it was.
    if (!store->HasKey(RecordsManager::C_RECORDBOOK)) {
        if (count.ranked > 0)
            problems.push_back("the record book is gone");
        return problems;
    }
    const auto book = records::ReadBookText(store->GetString(RecordsManager::C_RECORDBOOK), why);
    if (!book) {
        problems.push_back("the record book does not read: " + why);
        return problems;
    }
    int ranked = 0, best = 0;
    for (int mode = 0; mode < records::RecordBook::kModes; ++mode) {
        ranked += book->Stats(mode).rounds;
        for (const records::RoundRecord& round : book->Top(mode))
            best = std::max(best, round.score);
    }
    const int counted = store->GetInt(GameDataManager::C_NORMALMAXGAMETIMES) +
                        store->GetInt(GameDataManager::C_HARDMAXGAMETIMES);
    if (ranked < counted) {
        problems.push_back("the book ranks " + std::to_string(ranked) + " rounds, the progress " +
                           "record counts " + std::to_string(counted) + " game overs");
    }
    // Each run may add up to two rounds and none may vanish: with 5 ranked before and `runs` 2,
    // totals 5 to 9 pass, while 4 and 10 are reported.
    if (ranked < count.ranked || ranked > count.ranked + 2 * runs) {
        problems.push_back("the book ranks " + std::to_string(ranked) + " rounds after " +
                           std::to_string(runs) + " runs; it ranked " +
                           std::to_string(count.ranked) + " before");
    }
    // Taken over even after a mismatch, so the next call compares with the book as it now stands.
    count.ranked = ranked;
    const int storedBest = store->GetInt(GameDataManager::C_MAXSCORE);
    if (best > storedBest) {
        problems.push_back("the book's best round scored " + std::to_string(best) +
                           ", the stored best is " + std::to_string(storedBest));
    }
    return problems;
}
