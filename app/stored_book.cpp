/*
 * Loads the record book for commands that only inspect it: opens the save read-only, takes the
 * book's text and parses it. `why` carries the reason from whichever step failed to stderr.
 */
#include "app/stored_book.h"

#include <iostream>
#include <string>

#include "app/app_paths.h"
#include "engine/store/sqlite_store.h"
#include "game/records/RecordText.h"
#include "game/records/RecordsManager.h"

namespace tumblorax {

std::optional<records::RecordBook> ReadStoredBook(const Options& options) {
    const auto directory = DataDirectory(options);
    if (directory.empty())
        return std::nullopt;
    // A read: it creates nothing and takes no lock, so it never keeps a game from starting.
    std::string why;
    const auto store = engine::SqliteStore::ReadOnly(directory, why);
    if (store == nullptr) {
        std::cerr << "tumblorax: " << why << "\n";
        return std::nullopt;
    }
    records::RecordBook book;
    // A missing key is no failure: the default-built book goes back, so callers can tell an empty
    // book from nullopt.
    if (store->HasKey(RecordsManager::C_RECORDBOOK)) {
        auto read = records::ReadBookText(store->GetString(RecordsManager::C_RECORDBOOK), why);
        if (!read) {
            std::cerr << "tumblorax: the stored records cannot be read: " << why << "\n";
            return std::nullopt;
        }
        // Replaced only after the whole text has parsed.
        book = std::move(*read);
    }
    return book;
}

}  // namespace tumblorax
