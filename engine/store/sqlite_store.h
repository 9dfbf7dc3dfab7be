#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/store/data_dir_lock.h"
#include "engine/store/settings_store.h"

namespace engine {

// The settings store kept in an SQLite database, one row per key, one transaction per commit
// holding only the rows that changed.
class SqliteStore final : public SettingsStore {
  public:
    static constexpr std::string_view kFileName = "settings.db";
    // The tag of the name under which a damaged file is kept aside.
    static constexpr std::string_view kAsideTag = "corrupt";

    // Opens `directory`/settings.db, creating both when missing. A file whose content is
    // damaged (not a database, damaged pages, another schema) is salvaged: every row that can
    // still be read goes into a fresh file, the damaged one is renamed to
    // "settings.db.corrupt-<time>", and what was recovered and lost is logged. A file that
    // cannot be opened (no permission, owned by another user, locked, a directory) is left
    // exactly as it is. When no file can be used the error (with the path and the system's
    // reason) is logged, also put in `whyInMemory` when given, and the store returned keeps
    // values in memory for this run (starting from what the file holds when it can be read,
    // as on a read-only medium) and names the trouble. Never returns null.
    //
    // With `claim`, which must outlive the store, every commit first confirms that this
    // program still holds the data directory, and is refused when it does not. A file found
    // in the place of the store's own while it runs (a backup put back, a sync tool's rename)
    // is kept aside, never erased, before the whole record is written anew; so is the record
    // rewritten when the file went away during a commit or before the store is closed.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& directory,
                                               std::string* whyInMemory = nullptr,
                                               DataDirLock* claim = nullptr);
    // The tag of the name under which a file found in the store's place is kept aside.
    static constexpr std::string_view kReplacedTag = "replaced";

    // The entries of `directory`/settings.db read without changing anything (for a look at a
    // directory another program holds), in a store that keeps writes in memory; null, with
    // `why`, when the file cannot be read.
    // When set, names a file to which every commit is appended once it is stored, one line a
    // change ("put<TAB>KEY<TAB>TYPE<TAB>VALUE", "erase<TAB>KEY", "clear", escaped as
    // EscapedText does) and "commit" at its end: what a test that kills the program mid-write
    // needs to know the last stored state exactly.
    static constexpr const char* kCommitTraceVariable = "SETTINGS_STORE_COMMIT_TRACE";

    static std::unique_ptr<SettingsStore> ReadOnly(const std::filesystem::path& directory,
                                                   std::string& why);

    ~SqliteStore() override;
    bool Persistent() const override { return true; }
    std::optional<StoreTrouble> Trouble() const override { return trouble_; }
    void Checkpoint() override;
    // The copy goes to "settings.db.kept" (KeepRow).
    bool KeepAside(std::string_view key) const override;

  protected:
    bool Commit(std::span<const StoreChange> changes) override;

  private:
    struct Database;
    SqliteStore(std::filesystem::path file, std::unique_ptr<Database> database, StoreValues values,
                DataDirLock* claim);
    bool Run(const StoreChange& change);
    bool CommitNow(std::span<const StoreChange> changes, std::string& failed);
    // Whether the file the connection writes is still the one at file_ (the data directory
    // may have been removed or replaced while the game runs).
    bool FileIsInPlace() const;
    // Opens file_ anew (recreating the directory, keeping aside a file that is not this
    // store's) and writes the whole record with `changes`.
    bool Reopen(std::span<const StoreChange> changes, std::string_view why);
    bool CommitInPlace(std::span<const StoreChange> changes);
    // Marks saves as not stored for `kind`, logging `message` once per `logKind`.
    void NotSaving(StoreTrouble::Kind kind, const std::string& logKind, const std::string& message);
    // Appends `changes` to the commit trace, when there is one.
    void Trace(std::span<const StoreChange> changes) const;
    // Logs `message` the first time a failure of `kind` happens.
    void LogOnce(const std::string& kind, const std::string& message);

    // Notes which log and index files the connection writes, after a commit.
    void NoteSideFiles();
    // Removes the log and index the closed connection left (it may not copy them into a file
    // that was moved away); the whole record is written anew, so nothing in them is needed.
    void RemoveOwnSideFiles();

    struct FileId {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const FileId&) const = default;
    };

    std::filesystem::path file_;
    std::unique_ptr<Database> db_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    FileId wal_, shm_;
    long long dataVersion_ = 0;  // of the file as this store last wrote or opened it
    std::set<std::string> loggedFailures_;
    int traceFd_ = -1;
    DataDirLock* claim_;
    std::optional<StoreTrouble> trouble_;
};

}  // namespace engine
