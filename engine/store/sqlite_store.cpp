#include "engine/store/sqlite_store.h"

#include <string>
#include <system_error>
#include <utility>

#include "engine/base/log.h"
#include "engine/store/memory_store.h"
#include "engine/store/set_aside.h"
#include "engine/store/sqlite_database.h"

namespace engine {

namespace fs = std::filesystem;
using sqlite::OpenStatus;

struct SqliteStore::Database {
    sqlite::Connection connection;
    sqlite::Statement begin, commit, rollback, put, erase, eraseAll;

    // False when a statement could not be prepared.
    bool Prepare() {
        sqlite3* db = connection.get();
        begin = sqlite::Prepare(db, "BEGIN IMMEDIATE");
        commit = sqlite::Prepare(db, "COMMIT");
        rollback = sqlite::Prepare(db, "ROLLBACK");
        put = sqlite::Prepare(db,
                              "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                              "value = excluded.value");
        erase = sqlite::Prepare(db, "DELETE FROM settings WHERE key = ?1");
        eraseAll = sqlite::Prepare(db, "DELETE FROM settings");
        return begin && commit && rollback && put && erase && eraseAll;
    }
};

namespace {

std::unique_ptr<SettingsStore> MemoryFallback(const fs::path& file, std::string_view why) {
    log::Error("settings store: cannot use " + file.string() + " (" + std::string(why) +
               "); settings are kept in memory for this run only");
    return std::make_unique<MemoryStore>();
}

// Runs a prepared statement to completion and resets it for the next use.
bool Step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

}  // namespace

std::unique_ptr<SettingsStore> SqliteStore::Open(const fs::path& directory) {
    const fs::path file = directory / kFileName;
    std::error_code error;
    if (directory.empty())
        return MemoryFallback(file, "no data directory");
    fs::create_directories(directory, error);
    if (error)
        return MemoryFallback(file, "creating the directory: " + error.message());

    sqlite::OpenResult opened = sqlite::OpenSettingsDatabase(file);
    if (opened.status == OpenStatus::Unreadable) {
        std::optional<fs::path> aside = SetAside(file, kAsideTag);
        if (!aside)
            return MemoryFallback(file, opened.reason + "; it could not be kept aside");
        log::Error("settings store: " + file.string() + " is unreadable (" + opened.reason +
                   "); kept it as " + aside->string() + " and started with default settings");
        opened = sqlite::OpenSettingsDatabase(file);
    }
    if (opened.status != OpenStatus::Ok)
        return MemoryFallback(file, opened.reason);

    auto database = std::make_unique<Database>();
    database->connection = std::move(opened.connection);
    if (!database->Prepare()) {
        return MemoryFallback(
            file, "preparing statements: " + sqlite::ErrorText(database->connection.get()));
    }
    return std::unique_ptr<SettingsStore>(
        new SqliteStore(file, std::move(database), std::move(opened.values)));
}

SqliteStore::SqliteStore(fs::path file, std::unique_ptr<Database> database, StoreValues values)
    : SettingsStore(std::move(values)), file_(std::move(file)), db_(std::move(database)) {}

SqliteStore::~SqliteStore() = default;

bool SqliteStore::Run(const StoreChange& change) {
    switch (change.kind) {
        case StoreChange::Kind::Put:
            BindText(db_->put.get(), 1, change.key);
            BindText(db_->put.get(), 2, TypeName(TypeOf(change.value)));
            BindText(db_->put.get(), 3, ValueText(change.value));
            return Step(db_->put.get());
        case StoreChange::Kind::Erase:
            BindText(db_->erase.get(), 1, change.key);
            return Step(db_->erase.get());
        case StoreChange::Kind::EraseAll:
            return Step(db_->eraseAll.get());
    }
    return false;
}

bool SqliteStore::Commit(std::span<const StoreChange> changes) {
    sqlite3* db = db_->connection.get();
    std::string failed;
    if (!Step(db_->begin.get())) {
        failed = "starting a transaction";
    } else {
        for (const StoreChange& change : changes) {
            if (!Run(change)) {
                failed = change.kind == StoreChange::Kind::EraseAll
                             ? "deleting every key"
                             : "writing '" + change.key + "'";
                break;
            }
        }
        if (failed.empty() && !Step(db_->commit.get()))
            failed = "committing";
    }
    if (failed.empty())
        return true;
    std::string reason = sqlite::ErrorText(db);
    // A failed COMMIT may leave the transaction open; a failed write always does.
    if (!sqlite3_get_autocommit(db))
        Step(db_->rollback.get());
    log::Error("settings store: " + failed + " in " + file_.string() + " failed: " + reason +
               "; nothing of this change was stored");
    return false;
}

}  // namespace engine
