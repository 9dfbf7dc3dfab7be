/*
 * Prints the stored record book as JSON lines on stdout, with errors going to stderr so that the
 * output stays parseable. It finds the data directory, opens the store, decodes the book and walks
 * the modes, and returns 1 at the first of these steps that fails.
 */
#include "app/ranking_mode.h"

#include <iostream>
#include <string>

#include "app/app_paths.h"
#include "engine/store/sqlite_store.h"
#include "game/records/RecordText.h"
#include "game/records/RecordsManager.h"

namespace tumblorax {

int RunRankingMode(const Options& options) {
    const auto directory = DataDirectory(options);
    if (directory.empty())
        return 1;
    const auto store = engine::SqliteStore::Open(directory);
    if (store == nullptr) {
        std::cerr << "tumblorax: cannot open the settings store in " << directory << "\n";
        return 1;
    }
    records::RecordBook book;
    // A store without the key is no error: the book stays as constructed, and the listing below
    // runs on it.
    if (store->HasKey(RecordsManager::C_RECORDBOOK)) {
        std::string why;
        auto read = records::ReadBookText(store->GetString(RecordsManager::C_RECORDBOOK), why);
        if (!read) {
            std::cerr << "tumblorax: the stored records cannot be read: " << why << "\n";
            return 1;
        }
        book = std::move(*read);
    }
    for (int mode = 0; mode < records::RecordBook::kModes; ++mode) {
        if (options.modeGiven && mode != options.gameMode)
            continue;
        // Ranks restart for each mode, so the first record of every listed mode prints rank 1.
        int rank = 0;
        for (const records::RoundRecord& r : book.Top(mode)) {
            using std::to_string;
            std::cout << "{\"rank\":" << ++rank << ",\"mode\":" << r.mode
                      << ",\"score\":" << r.score << ",\"largest\":" << r.largest
                      << ",\"shots\":" << r.shots << ",\"seconds\":" << r.seconds
                      << ",\"date\":" << r.date << ",\"id\":" << r.id << "}\n";
        }
    }
    return 0;
}

}  // namespace tumblorax
