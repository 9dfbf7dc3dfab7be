#pragma once

// Internal to engine/store: the SQLite connection behind SqliteStore.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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
    Connection connection;
    StoreValues values;  // every well-formed entry of the file
};

enum class Access {
    ReadWrite,
    // Reads only: creates nothing, changes nothing, keeps no row aside.
    ReadOnly,
};

// Opens or creates the settings database at `file`: checks its integrity and schema, creates
// the table in an empty database and loads every entry. Entries that cannot be read are
// skipped, after a copy is kept beside the file and logged (KeepRow).
OpenResult OpenSettingsDatabase(const std::filesystem::path& file,
                                Access access = Access::ReadWrite);

}  // namespace engine::sqlite
