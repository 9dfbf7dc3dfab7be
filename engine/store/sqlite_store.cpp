/*
 * Keeps the settings in an SQLite file while the base class serves reads from memory. Open checks
 * the file, replaces a damaged one with what could be salvaged, and falls back to a memory store
 * when the file cannot be used. Each Commit first confirms that the path still names the file that
 * was opened, then runs the changes in one transaction. If the file was removed or replaced,
 * Reopen opens the path again and writes the whole record from memory, followed by the new
 * changes.
 */
#include "engine/store/sqlite_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/store/kept_rows.h"
#include "engine/store/memory_store.h"
#include "engine/store/salvage.h"
#include "engine/store/set_aside.h"
#include "engine/store/sqlite_database.h"

namespace engine {

namespace fs = std::filesystem;
using sqlite::OpenStatus;

// The connection is declared before the statements so that it is destroyed after them: members go
// in reverse order, and the statements are finalized before their connection is closed.
struct SqliteStore::Database {
    sqlite::Connection connection;
    sqlite::Statement begin, commit, rollback, put, erase, eraseAll;

    // False when a statement could not be prepared.
    bool Prepare() {
        sqlite3* db = connection.get();
        // IMMEDIATE takes the write lock at once, so another process's lock makes the begin fail,
        // after the busy timeout, rather than a write halfway through the changes.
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

std::unique_ptr<SettingsStore> MemoryFallback(const fs::path& file, std::string_view why,
                                              std::string* whyInMemory) {
    const std::string reason = "cannot use " + file.string() + " (" + std::string(why) + ")";
    log::Error("settings store: " + reason + "; settings are kept in memory for this run only");
    // The caller may pass null when it does not need the reason; the string is left untouched when
    // the file could be used.
    if (whyInMemory)
        *whyInMemory = reason;
    return std::make_unique<MemoryStore>();
}

// Runs a prepared statement to completion and resets it for the next use.
bool Step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    // Resetting ends the statement's execution, so it holds no lock and can run again. Bindings
    // survive a reset and are cleared separately.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text. Run binds temporaries such as the result of
    // ValueText, which may be gone before Step executes the statement.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

std::string KeyList(const std::vector<std::string>& keys) {
    std::string list;
    for (const std::string& key : keys)
        list += (list.empty() ? "'" : ", '") + LoggedText(EscapedText(key), 40) + "'";
    return LoggedText(list, 400);
}

// Salvages the damaged `file`: its readable rows go into a fresh file, which takes its place
// once the damaged one is kept aside. Returns the aside name, or nullopt (logged) when the
// damaged file could not be renamed.
std::optional<fs::path> SalvageAndSetAside(const fs::path& file, const std::string& damage) {
    // The order matters: the rows are read while the damaged file still has its side files beside
    // it, and the fresh file is written before anything is renamed. Until SetAside succeeds, the
    // damaged database keeps its own name.
    const sqlite::Salvaged salvaged = sqlite::SalvageRows(file);
    const fs::path fresh = file.string() + ".salvage";
    std::error_code ignored;
    // A file left by an interrupted earlier salvage would otherwise be in the way of the new one.
    fs::remove(fresh, ignored);
    std::string why;
    // With no readable rows no fresh file is made; Open then creates an empty database under the
    // original name.
    const bool written =
        !salvaged.rows.empty() && sqlite::WriteSettingsDatabase(fresh, salvaged.rows, why);
    std::optional<fs::path> aside = SetAside(file, SqliteStore::kAsideTag);
    if (!aside) {
        fs::remove(fresh, ignored);
        return std::nullopt;
    }
    std::string outcome = "started with default settings";
    if (written) {
        std::error_code error;
        fs::rename(fresh, file, error);
        if (error) {
            why = "moving the recovered file into place: " + error.message();
        } else {
            outcome = "recovered " + std::to_string(salvaged.rows.size()) + " entries";
        }
    }
    // A reason is present when either writing the fresh file or moving it into place failed; in
    // both cases the outcome still says that defaults are used.
    if (!why.empty())
        outcome += " (the entries it could read were not kept: " + why + ")";
    else if (salvaged.rows.empty())
        outcome = "nothing in it was readable; " + outcome;
    if (!salvaged.lostKeys.empty()) {
        outcome += "; lost " + std::to_string(salvaged.lostKeys.size()) +
                   " entries that could not be read: " + KeyList(salvaged.lostKeys);
    }
    log::Error("settings store: " + file.string() + " is damaged (" + damage + "); kept it as " +
               aside->string() + " and " + outcome);
    return aside;
}

// Device and inode together identify a file whatever its name, so a different file under the same
// path can be told apart. The outputs are set only on success.
bool StatFile(const fs::path& file, dev_t& device, ino_t& inode) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0)
        return false;
    device = info.st_dev;
    inode = info.st_ino;
    return true;
}

}  // namespace

// Returns a store in every case, never null; a caller learns of the fallback from whyInMemory or
// from Persistent.
std::unique_ptr<SettingsStore> SqliteStore::Open(const fs::path& directory,
                                                 std::string* whyInMemory) {
    const fs::path file = directory / kFileName;
    std::error_code error;
    if (directory.empty())
        return MemoryFallback(file, "no data directory", whyInMemory);
    fs::create_directories(directory, error);
    if (error) {
        return MemoryFallback(file, "creating the directory: " + error.message(), whyInMemory);
    }

    sqlite::OpenResult opened = sqlite::OpenSettingsDatabase(file);
    if (opened.status == OpenStatus::Unreadable) {
        // The failed result carries no connection, so the damaged file is already closed when it
        // is renamed.
        if (!SalvageAndSetAside(file, opened.reason)) {
            return MemoryFallback(file, opened.reason + "; it could not be kept aside",
                                  whyInMemory);
        }
        // Opens the recovered file, or creates an empty one if none was put in place. Salvage is
        // tried once: a second failure of any kind leads to the memory store.
        opened = sqlite::OpenSettingsDatabase(file);
    }
    if (opened.status != OpenStatus::Ok)
        return MemoryFallback(file, opened.reason, whyInMemory);

    auto database = std::make_unique<Database>();
    database->connection = std::move(opened.connection);
    if (!database->Prepare()) {
        return MemoryFallback(
            file, "preparing statements: " + sqlite::ErrorText(database->connection.get()),
            whyInMemory);
    }
    return std::unique_ptr<SettingsStore>(
        new SqliteStore(file, std::move(database), std::move(opened.values)));
}

// Loads the entries into a MemoryStore, and the connection closes on return. A damaged file is
// only reported through why; it is neither salvaged nor renamed. Returns null on failure.
std::unique_ptr<SettingsStore> SqliteStore::ReadOnly(const fs::path& directory, std::string& why) {
    const fs::path file = directory / kFileName;
    sqlite::OpenResult opened = sqlite::OpenSettingsDatabase(file, sqlite::Access::ReadOnly);
    if (opened.status != OpenStatus::Ok) {
        why = "cannot read " + file.string() + " (" + opened.reason + ")";
        return nullptr;
    }
    return std::make_unique<MemoryStore>(std::move(opened.values));
}

SqliteStore::SqliteStore(fs::path file, std::unique_ptr<Database> database, StoreValues values)
    : SettingsStore(std::move(values)), file_(std::move(file)), db_(std::move(database)) {
    // Remembers which file the connection was opened on, for FileIsInPlace to compare with later.
    StatFile(file_, device_, inode_);
    if (const char* trace = std::getenv(kCommitTraceVariable); trace != nullptr && *trace != 0)
        traceFd_ = open(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

SqliteStore::~SqliteStore() {
    if (traceFd_ >= 0)
        close(traceFd_);
}

// Called only after a successful commit, so the trace lists stored changes. Each change is one
// line with tab-separated fields, and a commit line closes the group: erasing one key gives an
// erase line and then commit.
void SqliteStore::Trace(std::span<const StoreChange> changes) const {
    if (traceFd_ < 0)
        return;
    std::string text;
    for (const StoreChange& change : changes) {
        switch (change.kind) {
            case StoreChange::Kind::Put:
                text += "put\t" + EscapedText(change.key) + "\t" +
                        std::string(TypeName(TypeOf(change.value))) + "\t" +
                        EscapedText(ValueText(change.value)) + "\n";
                break;
            case StoreChange::Kind::Erase:
                text += "erase\t" + EscapedText(change.key) + "\n";
                break;
            case StoreChange::Kind::EraseAll:
                text += "clear\n";
                break;
        }
    }
    text += "commit\n";
    // One write: a program killed around it leaves the whole commit or none of it.
    if (write(traceFd_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        log::Error("settings store: could not write the commit trace");
}

bool SqliteStore::KeepAside(std::string_view key) const {
    // GetValue sees pending batch writes, so inside a batch the pending value is the one kept. A
    // missing key returns false without calling KeepRow.
    std::optional<Value> value = GetValue(key);
    return value && KeepRow(file_, key, TypeName(TypeOf(*value)), ValueText(*value));
}

bool SqliteStore::Run(const StoreChange& change) {
    switch (change.kind) {
        case StoreChange::Kind::Put:
            BindText(db_->put.get(), 1, change.key);
            BindText(db_->put.get(), 2, TypeName(TypeOf(change.value)));
            BindText(db_->put.get(), 3, ValueText(change.value));
            return Step(db_->put.get());
        case StoreChange::Kind::Erase:
            BindText(db_->erase.get(), 1, change.key);
            // Deleting a key that has no row also completes normally, so it counts as success.
            return Step(db_->erase.get());
        case StoreChange::Kind::EraseAll:
            return Step(db_->eraseAll.get());
    }
    return false;
}

// The caller must pass an empty failed: it doubles as the success flag, and text already in it
// would prevent the COMMIT.
bool SqliteStore::CommitNow(std::span<const StoreChange> changes, std::string& failed) {
    sqlite3* db = db_->connection.get();
    if (!Step(db_->begin.get())) {
        failed = "starting a transaction";
    } else {
        for (const StoreChange& change : changes) {
            if (!Run(change)) {
                failed = change.kind == StoreChange::Kind::EraseAll
                             ? "deleting every key"
                             : "writing '" + LoggedText(EscapedText(change.key)) + "'";
                break;
            }
        }
        if (failed.empty() && !Step(db_->commit.get()))
            failed = "committing";
    }
    if (failed.empty())
        return true;
    // The error text is read before the rollback, because another statement on the same connection
    // replaces its last error.
    failed += " failed: " + sqlite::ErrorText(db);
    // A failed COMMIT may leave the transaction open; a failed write always does.
    if (!sqlite3_get_autocommit(db))
        Step(db_->rollback.get());
    return false;
}

// False when the path is gone or names another file, such as a copy moved over it. Content
// rewritten in place keeps the inode and still counts as in place.
bool SqliteStore::FileIsInPlace() const {
    dev_t device = 0;
    ino_t inode = 0;
    return StatFile(file_, device, inode) && device == device_ && inode == inode_;
}

bool SqliteStore::Reopen(std::span<const StoreChange> changes, std::string_view why) {
    std::error_code error;
    fs::create_directories(file_.parent_path(), error);
    // Creates the database if the path is empty. A damaged replacement is not salvaged here; it
    // fails like any other file that cannot be opened.
    sqlite::OpenResult opened = sqlite::OpenSettingsDatabase(file_);
    auto database = std::make_unique<Database>();
    database->connection = std::move(opened.connection);
    if (opened.status != OpenStatus::Ok || !database->Prepare()) {
        LogOnce("reopen", "settings store: " + file_.string() + " " + std::string(why) +
                              " and could not be opened again (" + opened.reason +
                              "); saves are not stored until it can be");
        return false;
    }
    // The old connection is replaced only once the new one is ready. After a failed open the
    // remembered identity is also unchanged, so the next Commit finds the mismatch and tries
    // again.
    db_ = std::move(database);
    StatFile(file_, device_, inode_);
    // The whole record, as the game holds it, then this commit's changes.
    std::vector<StoreChange> record{{StoreChange::Kind::EraseAll, {}, {}}};
    // Committed does not include this commit yet, as the base class updates memory only after
    // Commit returns true. With a=1 in memory and a change to a=2, the record is clear, put 1, put
    // 2, and the file ends with 2. The leading clear removes rows the replacement file brought
    // along.
    for (const auto& [key, value] : Committed())
        record.push_back({StoreChange::Kind::Put, key, value});
    record.insert(record.end(), changes.begin(), changes.end());
    std::string failed;
    if (!CommitNow(record, failed)) {
        LogOnce("reopen-commit", "settings store: writing the whole record to the reopened " +
                                     file_.string() + ": " + failed);
        return false;
    }
    Trace(record);
    log::Error("settings store: " + file_.string() + " " + std::string(why) +
               "; opened it anew and wrote the whole record");
    return true;
}

bool SqliteStore::Commit(std::span<const StoreChange> changes) {
    // Checked before writing because an open connection can go on writing to a file that was
    // deleted or renamed; the commit would succeed, yet the path would not show it.
    if (!FileIsInPlace())
        return Reopen(changes, "was removed or replaced while in use");
    std::string failed;
    if (CommitNow(changes, failed)) {
        Trace(changes);
        return true;
    }
    // The file may have disappeared after the first check, so the failure is looked at again
    // before it is reported.
    if (!FileIsInPlace() && Reopen(changes, "was removed or replaced while in use"))
        return true;
    // One kind per step and result code: a failing disk fails every save the same way.
    const std::string kind = failed.substr(0, failed.find(' ')) + " " +
                             std::to_string(sqlite3_extended_errcode(db_->connection.get()));
    LogOnce(kind, "settings store: " + failed + " in " + file_.string() +
                      "; nothing of this change was stored (further failures of this kind "
                      "are not logged)");
    return false;
}

// Only the first message of a kind is logged; later ones are dropped even if their text differs,
// for example a reopen that fails for a new reason.
void SqliteStore::LogOnce(const std::string& kind, const std::string& message) {
    if (loggedFailures_.insert(kind).second)
        log::Error(message);
}

}  // namespace engine
