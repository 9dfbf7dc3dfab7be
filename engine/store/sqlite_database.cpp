#include "engine/store/sqlite_database.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/store/kept_rows.h"
#include "engine/store/set_aside.h"
#include "engine/store/wal_check.h"

namespace engine::sqlite {
namespace {

// A write-ahead log synced at checkpoints: a commit is one append to the log, and it survives
// the app being killed at any moment; a power cut may lose the last commits since a checkpoint,
// never half of one.
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";

struct Column {
    std::string_view name;
    bool primaryKey;
};
constexpr std::array<Column, 3> kColumns = {{{"key", true}, {"type", false}, {"value", false}}};

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, sqlite3_column_bytes(statement, column))
                : std::string_view();
}

// Whether a failure of SQLite's with result code `code` means the file's content is damaged.
// A file that cannot be opened (no permission, owned by another user, a directory, busy, an
// I/O error) is not: it is left exactly as it is.
bool MeansUnreadable(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return true;
        default:
            return false;
    }
}

// Runs the checks of one open, turning each SQLite failure into an OpenResult.
class Opener {
  public:
    Opener(std::filesystem::path file, Access access) : file_(std::move(file)), access_(access) {}

    OpenResult Run();

  private:
    OpenResult Failure(std::string_view step) const {
        int code = db_ ? sqlite3_extended_errcode(db_.get()) : SQLITE_CANTOPEN;
        std::string reason = std::string(step) + ": " +
                             (db_ ? ErrorText(db_.get()) : std::string(sqlite3_errstr(code)));
        return Fail(
            MeansUnreadable(code) ? OpenStatus::Unreadable : OpenStatus::Unavailable,
            std::move(reason),
            TroubleOf(code, db_ ? sqlite3_system_errno(db_.get()) : 0, file_.parent_path()));
    }
    static OpenResult Fail(OpenStatus status, std::string reason,
                           StoreTrouble::Kind trouble = StoreTrouble::Kind::Unavailable) {
        OpenResult result;
        result.status = status;
        result.reason = std::move(reason);
        result.trouble = trouble;
        return result;
    }
    // Runs `sql`, which returns no rows.
    bool Exec(std::string_view sql) {
        return sqlite3_exec(db_.get(), std::string(sql).c_str(), nullptr, nullptr, nullptr) ==
               SQLITE_OK;
    }
    // The first column of every row of `sql`, or nullopt when a step failed.
    std::optional<std::vector<std::string>> Column0(std::string_view sql);

    bool OpenConnection(const std::string& name, int flags);
    std::optional<OpenResult> CheckSideFiles() const;
    std::optional<OpenResult> CheckLog(std::string& damage) const;
    std::optional<OpenResult> RefuseReadOnly() const;
    // Whether a read-only open finds no log or journal beside the file that holds anything
    // the file does not (an immutable read then sees the whole save).
    bool NothingToReplay() const;
    std::optional<OpenResult> CheckIntegrity();
    std::optional<OpenResult> CheckOrCreateSchema();
    std::optional<OpenResult> CheckColumns();
    std::optional<OpenResult> LoadEntries(StoreValues& values);

    std::filesystem::path file_;
    Access access_;
    Connection db_;
};

std::optional<std::vector<std::string>> Opener::Column0(std::string_view sql) {
    Statement statement = Prepare(db_.get(), sql);
    if (!statement)
        return std::nullopt;
    std::vector<std::string> rows;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        rows.emplace_back(ColumnText(statement.get(), 0));
    }
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return rows;
}

std::optional<OpenResult> Opener::CheckIntegrity() {
    auto rows = Column0("PRAGMA integrity_check");
    if (!rows)
        return Failure("integrity check");
    if (rows->size() != 1 || rows->front() != "ok") {
        return Fail(
            OpenStatus::Unreadable,
            "integrity check: " + (rows->empty() ? std::string("no result") : rows->front()));
    }
    return std::nullopt;
}

std::optional<OpenResult> Opener::CheckOrCreateSchema() {
    auto objects = Column0("SELECT type || ' ' || name FROM sqlite_master ORDER BY 1");
    if (!objects)
        return Failure("reading the schema");
    if (objects->empty() && access_ == Access::ReadOnly)
        return std::nullopt;
    if (objects->empty()) {
        // A new file goes to the write-ahead log before its first transaction, so creating the
        // table costs one log append instead of a synced rollback journal.
        if (!Exec(kJournalMode))
            return Failure("setting the journal");
        std::string create = "BEGIN; " + std::string(kSettingsTableSql) + "; COMMIT;";
        if (!Exec(create))
            return Failure("creating the table");
        return std::nullopt;
    }
    const std::vector<std::string> expected = {"index sqlite_autoindex_settings_1",
                                               "table settings"};
    if (*objects != expected)
        return Fail(OpenStatus::Unreadable, "unexpected schema");
    return CheckColumns();
}

// The column names, their order, the key's primary-key flag and TEXT affinity everywhere (any
// other affinity would convert stored texts).
std::optional<OpenResult> Opener::CheckColumns() {
    Statement info = Prepare(db_.get(), "PRAGMA table_info(settings)");
    if (!info)
        return Failure("reading the schema");
    size_t count = 0;
    bool matches = true;
    int rc;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        const bool known = count < kColumns.size();
        matches = matches && known && ColumnText(info.get(), 1) == kColumns[count].name &&
                  sqlite3_stricmp(std::string(ColumnText(info.get(), 2)).c_str(), "TEXT") == 0 &&
                  (sqlite3_column_int(info.get(), 5) != 0) == kColumns[count].primaryKey;
        ++count;
    }
    if (rc != SQLITE_DONE)
        return Failure("reading the schema");
    if (!matches || count != kColumns.size()) {
        return Fail(OpenStatus::Unreadable, "unexpected schema");
    }
    return std::nullopt;
}

std::optional<OpenResult> Opener::LoadEntries(StoreValues& values) {
    Statement select = Prepare(db_.get(), "SELECT key, type, value FROM settings");
    if (!select)
        return Failure("reading the entries");
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string_view key = ColumnText(select.get(), 0);
        std::string_view type = ColumnText(select.get(), 1);
        std::string_view text = ColumnText(select.get(), 2);
        std::optional<Value> value = ParseStoredRow(type, text);
        if (!value) {
            // Kept before the next save can write a default over it; logged the first time.
            if (access_ == Access::ReadWrite && KeepRow(file_, key, type, text)) {
                log::Error("settings store: the entry '" + LoggedText(EscapedText(key)) + "' in " +
                           file_.string() + " is not a valid " + LoggedText(EscapedText(type)) +
                           " ('" + LoggedText(EscapedText(text)) +
                           "'); it is ignored and kept in " + KeptRowsFile(file_).string());
            }
            continue;
        }
        values.insert_or_assign(std::string(key), std::move(*value));
    }
    if (rc != SQLITE_DONE)
        return Failure("reading the entries");
    return std::nullopt;
}

std::string SideFile(const std::filesystem::path& file, std::string_view suffix) {
    return file.string() + std::string(suffix);
}

std::string OwnerName(uid_t uid) {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return std::string(found->pw_name) + " (" + std::to_string(uid) + ")";
    return "user " + std::to_string(uid);
}

// A path as an SQLite URI filename ("file:" and the path with URI-special bytes escaped).
std::string UriOf(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    return uri;
}

bool Opener::OpenConnection(const std::string& name, int flags) {
    sqlite3* raw = nullptr;
    // A connection is used from one thread: SQLite's own mutexes are not needed.
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK)
        return false;
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    return true;
}

// The log and index SQLite keeps beside the file are written at every save: one left by another
// user (a run with sudo) would make every save fail after a start that looked sound.
std::optional<OpenResult> Opener::CheckSideFiles() const {
    for (std::string_view suffix : kSideFileSuffixes) {
        const std::string side = SideFile(file_, suffix);
        struct stat info {};
        if (lstat(side.c_str(), &info) != 0)
            continue;
        std::string problem;
        if (!S_ISREG(info.st_mode))
            problem = "is not a regular file";
        else if (access(side.c_str(), R_OK | W_OK) != 0)
            problem = "belongs to " + OwnerName(info.st_uid) + " and may not be written by " +
                      OwnerName(geteuid()) + ": " + std::strerror(errno);
        if (!problem.empty()) {
            return Fail(OpenStatus::Unavailable, "the file beside it, " + side + ", " + problem,
                        StoreTrouble::Kind::NoAccess);
        }
    }
    return std::nullopt;
}

// Keeps a copy of the file and its log before SQLite opens them when the log is damaged: the
// open replays the log's sound part, and the next checkpoint would write over the rest.
std::optional<OpenResult> Opener::CheckLog(std::string& damage) const {
    const std::optional<WalDamage> found = CheckWal(SideFile(file_, "-wal"));
    if (!found)
        return std::nullopt;
    const std::filesystem::path aside =
        AsideName(file_, "wal-damaged", std::chrono::system_clock::now());
    std::error_code error;
    std::filesystem::copy_file(file_, aside, error);
    for (std::string_view suffix : {"-wal", "-shm"}) {
        if (!error && std::filesystem::exists(SideFile(file_, suffix)))
            std::filesystem::copy_file(SideFile(file_, suffix), SideFile(aside, suffix), error);
    }
    if (error) {
        for (std::string_view suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(SideFile(aside, suffix), error);
        return Fail(OpenStatus::Unavailable,
                    found->Describe() + ", and no copy could be kept aside (" + error.message() +
                        "); the files are left as they are");
    }
    damage = found->Describe() + "; a copy of the files is kept as " + aside.string();
    return std::nullopt;
}

// SQLite falls back to reading a file it may not write; a store that cannot save is not to be
// used as if it could.
std::optional<OpenResult> Opener::RefuseReadOnly() const {
    struct statvfs disk {};
    const bool readOnlyMedium =
        statvfs(file_.parent_path().c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY) != 0;
    if (readOnlyMedium) {
        return Fail(OpenStatus::Unavailable, "opening: the disk it is on is read-only",
                    StoreTrouble::Kind::ReadOnly);
    }
    struct stat info {};
    const bool othersFile = stat(file_.c_str(), &info) == 0 && info.st_uid != geteuid();
    return Fail(OpenStatus::Unavailable,
                othersFile ? "opening: the file belongs to " + OwnerName(info.st_uid) +
                                 " and is read-only for " + OwnerName(geteuid())
                           : std::string("opening: the file is read-only (its permissions or "
                                         "attributes allow no writing)"),
                othersFile ? StoreTrouble::Kind::NoAccess : StoreTrouble::Kind::ReadOnly);
}

bool Opener::NothingToReplay() const {
    std::error_code error;
    const auto exists = [&](std::string_view suffix) {
        return std::filesystem::exists(SideFile(file_, suffix), error) || error;
    };
    if (!std::filesystem::exists(file_, error) || exists("-journal"))
        return false;
    if (!exists("-wal"))
        return true;
    // An empty log beside its index is a running game's: it is read with the game's locks.
    const bool emptyLog = std::filesystem::file_size(SideFile(file_, "-wal"), error) == 0 && !error;
    return emptyLog && !exists("-shm");
}

OpenResult Opener::Run() {
    OpenResult result;
    // A file that turns out unusable keeps no side files of this attempt: they would take its
    // permissions and stay in the way once it is usable again.
    SideFileCleanup cleanup(file_);
    if (access_ == Access::ReadOnly)
        cleanup.Keep();
    if (access_ == Access::ReadWrite) {
        if (auto failed = CheckSideFiles())
            return std::move(*failed);
        if (auto failed = CheckLog(result.walDamage))
            return std::move(*failed);
        if (!OpenConnection(file_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
            return Failure("opening");
        if (!Exec("PRAGMA schema_version") || sqlite3_db_readonly(db_.get(), "main") == 1) {
            if (sqlite3_db_readonly(db_.get(), "main") == 1)
                return std::move(*RefuseReadOnly());
            return Failure("opening");
        }
    } else if (NothingToReplay()) {
        // Nothing beside the file holds a save yet to reach it: it is read as it is, and no
        // log, index or lock file is made beside it.
        if (!OpenConnection(UriOf(file_) + "?mode=ro&immutable=1",
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI))
            return Failure("opening");
    } else {
        // A log a running or killed game left is read through its index as SQLite must; both
        // stay, as a running game goes on using them.
        if (!OpenConnection(file_.string(), SQLITE_OPEN_READONLY))
            return Failure("opening");
        // A reader of a log-mode file needs the log's index; where it cannot be made (a
        // read-only medium) and there is no log to replay, the file is read as it is.
        const int code =
            Exec("PRAGMA schema_version") ? SQLITE_OK : sqlite3_extended_errcode(db_.get());
        std::error_code error;
        const bool noLog = std::filesystem::file_size(SideFile(file_, "-wal"), error) == 0 || error;
        if (code != SQLITE_OK && (code & 0xff) == SQLITE_CANTOPEN && noLog &&
            std::filesystem::exists(file_, error)) {
            if (!OpenConnection(UriOf(file_) + "?immutable=1",
                                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI))
                return Failure("opening");
        }
    }
    if (auto failed = CheckIntegrity())
        return std::move(*failed);
    if (auto failed = CheckOrCreateSchema())
        return std::move(*failed);
    // Set only on a sound file: a damaged one is kept aside unchanged.
    if (access_ == Access::ReadWrite && !Exec(kJournalMode))
        return Failure("setting the journal");
    if (auto failed = LoadEntries(result.values))
        return std::move(*failed);
    result.status = OpenStatus::Ok;
    result.connection = std::move(db_);
    cleanup.Keep();
    return result;
}

}  // namespace

StoreTrouble::Kind TroubleOf(int code, int systemErrno, const std::filesystem::path& directory) {
    using Kind = StoreTrouble::Kind;
    if ((code & 0xff) == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT)
        return Kind::DiskFull;
    struct statvfs disk {};
    if (systemErrno == EROFS ||
        (statvfs(directory.c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY) != 0))
        return Kind::ReadOnly;
    if ((code & 0xff) == SQLITE_READONLY || (code & 0xff) == SQLITE_PERM || systemErrno == EACCES ||
        systemErrno == EPERM)
        return Kind::NoAccess;
    return Kind::Unavailable;
}

SideFileCleanup::SideFileCleanup(const std::filesystem::path& file) : file_(file) {
    std::error_code ignored;
    walExisted_ = std::filesystem::exists(SideFile(file_, "-wal"), ignored);
    shmExisted_ = std::filesystem::exists(SideFile(file_, "-shm"), ignored);
}

SideFileCleanup::~SideFileCleanup() {
    std::error_code ignored;
    if (!walExisted_)
        std::filesystem::remove(SideFile(file_, "-wal"), ignored);
    if (!shmExisted_)
        std::filesystem::remove(SideFile(file_, "-shm"), ignored);
}

Statement Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    return Statement(statement);
}

std::string ErrorText(sqlite3* db) {
    std::string text =
        std::string(sqlite3_errmsg(db)) + " (" + std::to_string(sqlite3_extended_errcode(db)) + ")";
    if (const int code = sqlite3_system_errno(db); code != 0)
        text += ": " + std::string(std::strerror(code));
    return text;
}

OpenResult OpenSettingsDatabase(const std::filesystem::path& file, Access access) {
    return Opener(file, access).Run();
}

}  // namespace engine::sqlite
