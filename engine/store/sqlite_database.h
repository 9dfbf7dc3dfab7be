#pragma once

// Internal to engine/store: the SQLite connection behind SqliteStore.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/settings_store.h"
#include "engine/store/store_value.h"

namespace engine::sqlite {

struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// The settings table as the store creates it.
inline constexpr std::string_view kSettingsTableSql =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
    "value TEXT NOT NULL)";

// How long a connection waits for another process's lock before a statement fails.
inline constexpr int kBusyTimeoutMs = 1000;

// The prepared statement, or null with the error left on the connection.
Statement Prepare(sqlite3* db, std::string_view sql);
// The connection's last error as "message (code)".
std::string ErrorText(sqlite3* db);

enum class OpenStatus {
    Ok,
    // The file exists but is not a sound settings database: it is to be set aside.
    Unreadable,
    // The file could not be opened or created for another reason (no permission, owned by
    // another user, locked, an I/O error, no space): it is to be left alone.
    Unavailable,
};

struct OpenResult {
    OpenStatus status = OpenStatus::Unavailable;
    std::string reason;  // why, when not Ok
    // What kind of trouble an Unavailable file is for the player (read-only, another user's...).
    StoreTrouble::Kind trouble = StoreTrouble::Kind::Unavailable;
    // Set when the write-ahead log was found damaged (the saves after the damage are lost; a
    // copy of the files was kept, named here).
    std::string walDamage;
    Connection connection;
    StoreValues values;  // every well-formed entry of the file
};

enum class Access {
    ReadWrite,
    // Reads only: creates nothing, changes nothing, keeps no row aside.
    ReadOnly,
};

// The kind of trouble an SQLite failure with result code `code` and system error `systemErrno`
// is, for a file in `directory`.
StoreTrouble::Kind TroubleOf(int code, int systemErrno, const std::filesystem::path& directory);

// Removes the side files a read-only connection created beside `file` that were not there
// before it opened, when it is destroyed.
class SideFileCleanup {
  public:
    explicit SideFileCleanup(const std::filesystem::path& file);
    ~SideFileCleanup();
    // Removes nothing after all (the connection is to go on using them).
    void Keep() { walExisted_ = shmExisted_ = true; }
    SideFileCleanup(const SideFileCleanup&) = delete;
    SideFileCleanup& operator=(const SideFileCleanup&) = delete;

  private:
    std::filesystem::path file_;
    bool walExisted_, shmExisted_;
};

// Opens or creates the settings database at `file`: checks its integrity and schema, creates
// the table in an empty database and loads every entry. Entries that cannot be read are
// skipped, after a copy is kept beside the file and logged (KeepRow). Before a writable open,
// the log and index beside the file must be this user's to write, and a damaged log is copied
// aside with the file before SQLite drops what follows the damage. A read-only open leaves
// nothing beside the file and changes none of its bytes: with no log to replay it reads the
// file as it is; a log a game left (running or killed) is read through that game's index. It
// also reads a save on a read-only medium.
OpenResult OpenSettingsDatabase(const std::filesystem::path& file,
                                Access access = Access::ReadWrite);

}  // namespace engine::sqlite
