#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/store/settings_store.h"

namespace engine {

// The settings store kept in an SQLite database, one row per key, one transaction per commit.
class SqliteStore final : public SettingsStore {
  public:
    static constexpr std::string_view kFileName = "settings.db";
    // The tag of the name under which an unreadable file is kept aside.
    static constexpr std::string_view kAsideTag = "corrupt";

    // Opens `directory`/settings.db, creating both when missing. A file that is not a sound
    // settings database (not a database, damaged, another schema, unreadable) is renamed to
    // "settings.db.corrupt-<time>" with a logged error and a new file is started. When no file
    // can be used (the directory cannot be created, the file is locked or cannot be created,
    // the unreadable one cannot be renamed) the error is logged and the store returned keeps
    // values in memory for this run. Never returns null.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& directory);

    ~SqliteStore() override;
    bool Persistent() const override { return true; }

  protected:
    bool Commit(std::span<const StoreChange> changes) override;

  private:
    struct Database;
    SqliteStore(std::filesystem::path file, std::unique_ptr<Database> database, StoreValues values);
    bool Run(const StoreChange& change);

    std::filesystem::path file_;
    std::unique_ptr<Database> db_;
};

}  // namespace engine
