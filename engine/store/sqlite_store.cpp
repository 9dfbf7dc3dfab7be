/*
 * Keeps the settings in an SQLite file and goes on working when that file is damaged, cannot be
 * used or is swapped while the game runs. Opening salvages damaged content into a fresh file first
 * and falls back to a store in memory when no file can be used. A save checks the claim on the
 * directory, the file's identity and its data version, then writes in place or, when the file has
 * gone, opens a new one and writes the whole record; both ways end in one transaction. Those
 * checks compare with values noted when a connection was opened, so a new connection needs them
 * noted again.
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
#include "engine/store/data_dir.h"
#include "engine/store/kept_rows.h"
#include "engine/store/memory_store.h"
#include "engine/store/salvage.h"
#include "engine/store/set_aside.h"
#include "engine/store/sqlite_database.h"

namespace engine {

namespace fs = std::filesystem;
using sqlite::OpenStatus;

// Members are destroyed in reverse order, so the statements are finalized before the connection
// closes. With statements left over, sqlite3_close_v2 would only put off the close, while Reopen
// needs it done when it resets db_.
struct SqliteStore::Database {
    sqlite::Connection connection;
    sqlite::Statement begin, commit, rollback, put, erase, eraseAll;

    // False when a statement could not be prepared.
    bool Prepare() {
        sqlite3* db = connection.get();
        // IMMEDIATE takes the write lock at the start, so another writer's lock makes the first
        // step fail and not a write halfway through the changes.
        begin = sqlite::Prepare(db, "BEGIN IMMEDIATE");
        commit = sqlite::Prepare(db, "COMMIT");
        rollback = sqlite::Prepare(db, "ROLLBACK");
        // A key already in the table has its row updated in place, with its type, so a key can
        // change from one type to another.
        put = sqlite::Prepare(db,
                              "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                              "value = excluded.value");
        erase = sqlite::Prepare(db, "DELETE FROM settings WHERE key = ?1");
        eraseAll = sqlite::Prepare(db, "DELETE FROM settings");
        return begin && commit && rollback && put && erase && eraseAll;
    }

    // Changes whenever another connection has committed to the file. Prepared anew at each
    // call: a kept statement goes on returning the value it read first.
    sqlite3_int64 DataVersion() const {
        // The number does not move for commits made on this same connection, which is why
        // dataVersion_ needs no update after the store's own saves.
        sqlite::Statement version = sqlite::Prepare(connection.get(), "PRAGMA data_version");
        // A failed read gives -1, which differs from a version read earlier, so Commit then
        // refuses the save.
        return version && sqlite3_step(version.get()) == SQLITE_ROW
                   ? sqlite3_column_int64(version.get(), 0)
                   : -1;
    }
};

namespace {

// Builds one reason and hands it to the log, to the caller and to the trouble of the returned
// store, so the three agree.
std::unique_ptr<SettingsStore> MemoryFallback(
    const fs::path& file, std::string_view why, std::string* whyInMemory,
    StoreTrouble::Kind kind = StoreTrouble::Kind::Unavailable, StoreValues values = {}) {
    const std::string reason = "cannot use " + file.string() + " (" + std::string(why) + ")";
    // The wording depends on whether values were loaded, so this has to run before they are moved
    // into the store below.
    log::Error("settings store: " + reason + "; " +
               (values.empty() ? "settings are kept in memory for this run only"
                               : "its progress is shown, and nothing is saved in this run"));
    if (whyInMemory)
        *whyInMemory = reason;
    return std::make_unique<MemoryStore>(std::move(values), StoreTrouble{kind, reason});
}

// What a file the store may not write still holds, for showing the player's progress.
StoreValues ReadableValues(const fs::path& directory) {
    // The side files a reader makes would take the file's permissions and stay in the way once
    // the file is writable again; the game holds the directory, so none is another's.
    const sqlite::SideFileCleanup cleanup(directory / SqliteStore::kFileName);
    // The reason of a failed read is dropped, since the caller reports why the writable open
    // failed.
    std::string ignored;
    // ReadOnly closes its connection before it returns, and the view is only a copy in memory, so
    // the cleanup at the end of this function removes side files that this reader no longer uses.
    std::unique_ptr<SettingsStore> view = SqliteStore::ReadOnly(directory, ignored);
    StoreValues values;
    if (view) {
        for (const StoreEntry& entry : view->Entries()) {
            if (auto value = view->GetValue(entry.key))
                values.emplace(entry.key, std::move(*value));
        }
    }
    return values;
}

// Runs a prepared statement to completion and resets it for the next use.
bool Step(sqlite3_stmt* statement) {
    // The result is taken before the reset, which must follow a failed step too or the statement
    // could not be used again. Only SQLITE_DONE counts as success, so this suits statements that
    // return no rows.
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

// SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller may bind a temporary that is
// gone before the statement runs. The length is passed along, so the text needs no terminating
// null. Indexes start at 1, as in ?1.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

// Joins the quoted keys with commas: the keys a and b give 'a', 'b'. Each key is escaped before it
// is shortened, and the whole list has its own limit so that many lost keys do not flood the log.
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
    const sqlite::Salvaged salvaged = sqlite::SalvageRows(file);
    const fs::path fresh = file.string() + ".salvage";
    std::error_code ignored;
    // A file left here by an earlier salvage that was cut short must not mix with the rows
    // recovered now.
    fs::remove(fresh, ignored);
    std::string why;
    // With no rows nothing is written and why stays empty; that is how the message below tells an
    // unreadable file from a failed write.
    const bool written =
        !salvaged.rows.empty() && sqlite::WriteSettingsDatabase(fresh, salvaged.rows, why);
    // The damaged file moves away before the fresh one moves in, because a rename onto its name
    // would replace it and destroy the only copy. If it cannot be moved, it stays where it is and
    // the fresh file is dropped.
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
            // The damaged file is already aside at this point, so the path is free and the next
            // open starts a new database there.
            why = "moving the recovered file into place: " + error.message();
        } else {
            outcome = "recovered " + std::to_string(salvaged.rows.size()) + " entries";
        }
    }
    // A reason in why means rows were read but did not reach the new file. With 3 rows and no
    // reason the outcome stays "recovered 3 entries".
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

// Device and inode together identify a file whatever its name. Symbolic links are followed, so a
// link to the same file counts as that file. On failure the outputs keep their old values, which
// callers must allow for.
bool StatFile(const fs::path& file, dev_t& device, ino_t& inode) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0)
        return false;
    device = info.st_dev;
    inode = info.st_ino;
    return true;
}

}  // namespace

std::unique_ptr<SettingsStore> SqliteStore::Open(const fs::path& directory,
                                                 std::string* whyInMemory, DataDirLock* claim) {
    const fs::path file = directory / kFileName;
    if (directory.empty())
        return MemoryFallback(file, "no data directory", whyInMemory);
    if (std::string why; !EnsureDirectory(directory, why))
        return MemoryFallback(file, why, whyInMemory);

    sqlite::OpenResult opened = sqlite::OpenSettingsDatabase(file);
    if (opened.status == OpenStatus::Unreadable) {
        // If the damaged file could not be renamed it still stands at the path, so the run goes on
        // in memory and leaves it alone.
        if (!SalvageAndSetAside(file, opened.reason)) {
            return MemoryFallback(file, opened.reason + "; it could not be kept aside",
                                  whyInMemory);
        }
        // This finds either the recovered file or an empty place in which to create one. There is
        // no second salvage: any failure now ends in memory.
        opened = sqlite::OpenSettingsDatabase(file);
    }
    if (opened.status != OpenStatus::Ok) {
        // Only these two kinds of trouble lead to another attempt at reading the file; for the
        // rest the store starts empty, which also picks the wording of the log line.
        const bool readable = opened.trouble == StoreTrouble::Kind::NoAccess ||
                              opened.trouble == StoreTrouble::Kind::ReadOnly;
        return MemoryFallback(file, opened.reason, whyInMemory, opened.trouble,
                              readable ? ReadableValues(directory) : StoreValues{});
    }

    auto database = std::make_unique<Database>();
    database->connection = std::move(opened.connection);
    if (!database->Prepare()) {
        // The error text lives on the connection, so it is read while database still owns it.
        return MemoryFallback(
            file, "preparing statements: " + sqlite::ErrorText(database->connection.get()),
            whyInMemory);
    }
    // The constructor is private, so std::make_unique cannot call it. The claim is passed as a
    // plain pointer and stays the caller's.
    auto store = std::unique_ptr<SqliteStore>(
        new SqliteStore(file, std::move(database), std::move(opened.values), claim));
    if (!opened.walDamage.empty()) {
        log::Error("settings store: " + file.string() + ": " + opened.walDamage +
                   "; the game goes on from the last save before the damage");
        // The store is still returned and takes saves; this trouble only reports what was lost
        // before it opened.
        store->trouble_ = StoreTrouble{StoreTrouble::Kind::RecentLost, opened.walDamage};
    }
    return store;
}

std::unique_ptr<SettingsStore> SqliteStore::ReadOnly(const fs::path& directory, std::string& why) {
    const fs::path file = directory / kFileName;
    sqlite::OpenResult opened = sqlite::OpenSettingsDatabase(file, sqlite::Access::ReadOnly);
    if (opened.status != OpenStatus::Ok) {
        why = "cannot read " + file.string() + " (" + opened.reason + ")";
        return nullptr;
    }
    // The connection closes when opened goes out of scope, so the result is a snapshot: commits
    // made to the file later do not show in it.
    return std::make_unique<MemoryStore>(std::move(opened.values));
}

SqliteStore::SqliteStore(fs::path file, std::unique_ptr<Database> database, StoreValues values,
                         DataDirLock* claim)
    : SettingsStore(std::move(values)),
      file_(std::move(file)),
      db_(std::move(database)),
      claim_(claim) {
    // A data version has meaning only against others read on the same connection, so it is read
    // from the one this store will write with.
    dataVersion_ = db_->DataVersion();
    // The identity that FileIsInPlace compares with from now on.
    StatFile(file_, device_, inode_);
    // An empty variable counts as unset. O_APPEND keeps what earlier runs wrote, and a failed open
    // leaves traceFd_ at -1, which turns tracing off.
    if (const char* trace = std::getenv(kCommitTraceVariable); trace != nullptr && *trace != 0)
        traceFd_ = open(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

SqliteStore::~SqliteStore() {
    // The last save may have gone into a file removed meanwhile: the record is written anew.
    std::string why;
    // A store whose last reopening left it without a connection also counts as out of place, so it
    // gets one more try here. If the claim is no longer confirmed nothing is written, as the
    // directory may be in another game's hands.
    if (!FileIsInPlace() && (claim_ == nullptr || claim_->Confirm(why)))
        Reopen({}, "was removed or replaced before the game ended");
    if (traceFd_ >= 0)
        close(traceFd_);
}

void SqliteStore::Checkpoint() {
    // There is no connection after a Reopen that failed partway.
    if (!db_)
        return;
    int logFrames = 0, copied = 0;
    // TRUNCATE copies the whole log into the database file and then cuts the log to zero bytes, so
    // the main file alone holds every save.
    const int rc = sqlite3_wal_checkpoint_v2(db_->connection.get(), nullptr,
                                             SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied);
    if (rc != SQLITE_OK) {
        // A reader (the store command) may keep the log from being emptied; the next
        // checkpoint catches up.
        if (rc != SQLITE_BUSY) {
            LogOnce("checkpoint", "settings store: copying the log into " + file_.string() +
                                      " failed: " + sqlite::ErrorText(db_->connection.get()));
        }
        return;
    }
    // Trouble that does not stop saves ends once the log is fully copied. Trouble that does stop
    // them is left for Commit, which clears it after a save has been stored.
    if (trouble_ && !trouble_->NotSaving())
        trouble_.reset();
}

// Called only after CommitNow has succeeded, so the trace never lists a commit that was not
// stored. A failed trace write is logged but does not undo the save.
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
    std::optional<Value> value = GetValue(key);
    // A key without a value gives false and no row is kept.
    return value && KeepRow(file_, key, TypeName(TypeOf(*value)), ValueText(*value));
}

// Relies on the transaction CommitNow has begun; run outside one, each change would be committed
// by itself and a later failure could not undo it.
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
    // Reached only for a kind outside the enum; it counts as a failure, so the whole transaction
    // is dropped.
    return false;
}

// Stores all the changes or none. The string failed is both the message and the flag for failure,
// so it must be empty on entry.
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
                // The first failure ends the loop, and the non-empty text then keeps COMMIT from
                // running on part of the changes.
                break;
            }
        }
        if (failed.empty() && !Step(db_->commit.get()))
            failed = "committing";
    }
    if (failed.empty())
        return true;
    // The error is read before the rollback, whose own steps would replace it on the connection.
    failed += " failed: " + sqlite::ErrorText(db);
    // A failed COMMIT may leave the transaction open; a failed write always does.
    if (!sqlite3_get_autocommit(db))
        Step(db_->rollback.get());
    return false;
}

bool SqliteStore::FileIsInPlace() const {
    // No connection counts as out of place, which sends the next Commit to Reopen for another try.
    if (!db_)
        return false;
    dev_t device = 0;
    ino_t inode = 0;
    return StatFile(file_, device, inode) && device == device_ && inode == inode_;
}

// Replaces the connection and its file, then writes everything in one transaction. The steps go
// from directory to old connection, foreign file, new connection and record, because each needs
// the one before it finished.
bool SqliteStore::Reopen(std::span<const StoreChange> changes, std::string_view why) {
    std::string failed;
    if (!EnsureDirectory(file_.parent_path(), failed)) {
        NotSaving(StoreTrouble::Kind::Unavailable, "reopen",
                  "settings store: " + file_.string() + " " + std::string(why) + " and " + failed +
                      "; saves are not stored until it can be");
        return false;
    }
    // The old connection goes first: closing it copies its log into the file it had open
    // (wherever that is now) and removes the log and index that are its own, so that none of it
    // is replayed into another file.
    db_.reset();
    RemoveOwnSideFiles();
    // Whatever is now in the store's place is not this store's file: it is kept, never erased.
    std::error_code error;
    std::string keptAside;
    // symlink_status does not follow links, so even a link that points nowhere is noticed and kept
    // aside.
    if (fs::exists(fs::symlink_status(file_, error))) {
        const std::optional<fs::path> aside = SetAside(file_, kReplacedTag);
        if (!aside) {
            NotSaving(StoreTrouble::Kind::Unavailable, "reopen-aside",
                      "settings store: " + file_.string() + " " + std::string(why) +
                          ", and the file now there could not be kept aside; saves are not "
                          "stored until it can be");
            return false;
        }
        keptAside = "; the file found there is kept as " + aside->string();
    }
    sqlite::OpenResult opened = sqlite::OpenSettingsDatabase(file_);
    auto database = std::make_unique<Database>();
    database->connection = std::move(opened.connection);
    // The status is tested first, so statements are prepared only on a connection that opened
    // well. On failure db_ stays empty, and a later save starts the reopening again.
    if (opened.status != OpenStatus::Ok || !database->Prepare()) {
        NotSaving(opened.trouble, "reopen",
                  "settings store: " + file_.string() + " " + std::string(why) + keptAside +
                      " and it could not be opened again (" + opened.reason +
                      "); saves are not stored until it can be");
        return false;
    }
    db_ = std::move(database);
    // The new connection counts versions on its own and the new file has its own identity, so the
    // old values would make the next save look like interference.
    dataVersion_ = db_->DataVersion();
    StatFile(file_, device_, inode_);
    // The whole record, as the game holds it, then this commit's changes.
    std::vector<StoreChange> record{{StoreChange::Kind::EraseAll, {}, {}}};
    // The order decides the result: if the record holds volume 3 and the changes put volume 5, the
    // table is cleared, gets 3, and the upsert then leaves 5.
    for (const auto& [key, value] : Committed())
        record.push_back({StoreChange::Kind::Put, key, value});
    record.insert(record.end(), changes.begin(), changes.end());
    if (!CommitNow(record, failed)) {
        NotSaving(
            sqlite::TroubleOf(sqlite3_extended_errcode(db_->connection.get()),
                              sqlite3_system_errno(db_->connection.get()), file_.parent_path()),
            "reopen-commit",
            "settings store: writing the whole record to the reopened " + file_.string() + ": " +
                failed);
        return false;
    }
    // The traced record begins with "clear", so replaying the trace from an earlier state still
    // ends in what the new file holds.
    Trace(record);
    NoteSideFiles();
    log::Error("settings store: " + file_.string() + " " + std::string(why) + keptAside +
               "; opened it anew and wrote the whole record");
    return true;
}

bool SqliteStore::Commit(std::span<const StoreChange> changes) {
    std::string why;
    // Asked before every save, since the directory can be lost while the game runs. A store opened
    // without a claim skips the question.
    if (claim_ != nullptr && !claim_->Confirm(why)) {
        NotSaving(StoreTrouble::Kind::OtherGame, "claim",
                  "settings store: " + why + "; saves are not stored (another game may be using " +
                      file_.string() + ")");
        return false;
    }
    // Another program wrote to the file (a second game that started while the lock was gone):
    // this game's record is older than what is stored, and writing it would lose that.
    if (FileIsInPlace() && db_->DataVersion() != dataVersion_) {
        // dataVersion_ is left as it was, so later saves into this same file are refused as well.
        NotSaving(StoreTrouble::Kind::OtherGame, "other writer",
                  "settings store: another program wrote to " + file_.string() +
                      " while this game ran; saves are not stored, so as not to write over "
                      "its progress");
        return false;
    }
    // The file is checked again here; a missing file or connection leads to a full rewrite, since
    // the changes alone would not make a complete record.
    const bool stored = FileIsInPlace() ? CommitInPlace(changes)
                                        : Reopen(changes, "was removed or replaced while in use");
    if (stored && trouble_ && trouble_->NotSaving()) {
        // The set that limits error messages also limits this one, so the recovery is logged once
        // in the store's life however often saves fail and resume.
        if (loggedFailures_.insert("stored again").second)
            log::Info("settings store: saves are stored in " + file_.string() + " again");
        trouble_.reset();
    }
    return stored;
}

// Run after a commit, when the connection's log and index are in use. A side file that is missing
// leaves the id noted before.
void SqliteStore::NoteSideFiles() {
    StatFile(file_.string() + "-wal", wal_.device, wal_.inode);
    StatFile(file_.string() + "-shm", shm_.device, shm_.inode);
}

void SqliteStore::RemoveOwnSideFiles() {
    for (auto [suffix, id] : {std::pair{"-wal", wal_}, std::pair{"-shm", shm_}}) {
        const fs::path side = file_.string() + suffix;
        FileId found;
        std::error_code ignored;
        // Only files whose identity was noted as this store's are removed; a log that came with a
        // database put in its place does not match and stays.
        if (StatFile(side, found.device, found.inode) && found == id)
            fs::remove(side, ignored);
    }
    // A file system may give a freed inode number to a new file, so the old ids are forgotten and
    // cannot match a stranger later.
    wal_ = shm_ = FileId{};
}

bool SqliteStore::CommitInPlace(std::span<const StoreChange> changes) {
    std::string failed;
    if (CommitNow(changes, failed)) {
        // If the check below leads to Reopen, that traces the full record after these lines, so
        // the trace still ends in the stored state.
        Trace(changes);
        NoteSideFiles();
        // The file may have been removed or replaced while the commit was written: then the
        // commit went into a file no one will read again.
        return FileIsInPlace() || Reopen(changes, "was removed or replaced during a save");
    }
    // A failure with the file gone is answered by writing a new file, and is reported as trouble
    // only if that fails too.
    if (!FileIsInPlace())
        return Reopen(changes, "was removed or replaced while in use");
    sqlite3* db = db_->connection.get();
    // One kind per step and result code: a failing disk fails every save the same way.
    const std::string kind =
        failed.substr(0, failed.find(' ')) + " " + std::to_string(sqlite3_extended_errcode(db));
    NotSaving(sqlite::TroubleOf(sqlite3_extended_errcode(db), sqlite3_system_errno(db),
                                file_.parent_path()),
              kind,
              "settings store: " + failed + " in " + file_.string() +
                  "; nothing of this change was stored (further failures of this kind are not "
                  "logged)");
    return false;
}

void SqliteStore::NotSaving(StoreTrouble::Kind kind, const std::string& logKind,
                            const std::string& message) {
    // The trouble is set at every failure, even when the log line is held back, so Trouble() names
    // the latest one.
    trouble_ = StoreTrouble{kind, message};
    LogOnce(logKind, message);
}

void SqliteStore::LogOnce(const std::string& kind, const std::string& message) {
    // insert reports true only for a kind not yet in the set, and nothing is ever taken out, so a
    // kind is logged once per store.
    if (loggedFailures_.insert(kind).second)
        log::Error(message);
}

}  // namespace engine
