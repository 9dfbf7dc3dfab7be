// Settings files the store can read but not use as they are, files it cannot open at all, and
// a data directory that disappears while the store writes to it.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/store_command.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using namespace store_test;

void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

TEST(StoredForms, ANumberStoredInAnotherFormReadsAsThatNumberAndTheRestIsKept) {
    TempDir dir;
    const fs::path file = dir.path() / SqliteStore::kFileName;
    SqliteStore::Open(dir.path())->SetInt("good", 1);
    RunSql(file,
           "INSERT INTO settings VALUES ('MONEY', 'INT', '5'), ('MAXSCORE', 'int', '4321.0'),"
           " ('DOWNSPEED', 'Float', '2.5'), ('BIG', 'int', '2147483648'), ('NAN', 'int', 'NaN'),"
           " ('HALF', 'int', '1.5')");
    LogCapture log;
    auto store = SqliteStore::Open(dir.path());
    EXPECT_EQ(store->GetInt("MONEY"), 5);
    EXPECT_EQ(store->GetInt("MAXSCORE"), 4321);
    EXPECT_EQ(store->GetFloat("DOWNSPEED"), 2.5f);
    for (const char* unusable : {"BIG", "NAN", "HALF"}) {
        EXPECT_FALSE(store->HasKey(unusable)) << unusable;
        EXPECT_TRUE(log.AnyErrorContains(std::string("the entry '") + unusable + "'"));
    }
    EXPECT_EQ(ReadBytes(file.string() + ".kept"),
              "BIG\tint\t2147483648\nNAN\tint\tNaN\nHALF\tint\t1.5\n");
}

TEST(StoredForms, KeepAsideCopiesAStoredEntryOnce) {
    TempDir dir;
    auto store = SqliteStore::Open(dir.path());
    store->SetString("MONEY", "lots");
    EXPECT_TRUE(store->KeepAside("MONEY"));
    EXPECT_FALSE(store->KeepAside("MONEY"));
    EXPECT_FALSE(store->KeepAside("missing"));
    EXPECT_EQ(ReadBytes(dir.path() / "settings.db.kept"), "MONEY\tstring\tlots\n");
    // A store of this run only reports each entry once too.
    MemoryStore memory;
    memory.SetFloat("MONEY", 2.5f);
    EXPECT_TRUE(memory.KeepAside("MONEY"));
    EXPECT_FALSE(memory.KeepAside("MONEY"));
}

// A save the player merely cannot open (owned by root after a run with sudo) is left exactly
// as it is: the game says why and keeps this run's settings in memory, and the store command
// exits with the reason; nothing is renamed.
TEST(UnopenableFile, IsLeftExactlyAsItIs) {
    TempDir dir;
    const fs::path file = dir.path() / SqliteStore::kFileName;
    SqliteStore::Open(dir.path())->SetInt("MONEY", 900);
    chmod(dir.path().c_str(), 0777);
    chmod(file.c_str(), 0600);
    const std::string before = ReadBytes(file);
    AsAnotherUser([&] { chmod(file.c_str(), 0); },
                  [&]() -> std::string {
                      LogCapture log;
                      std::string why;
                      if (SqliteStore::Open(dir.path(), &why)->Persistent())
                          return "the store opened the file";
                      if (why.find(file.string()) == std::string::npos ||
                          why.find("ermission denied") == std::string::npos)
                          return "the reason lacks the path or the system's reason: " + why;
                      std::ostringstream out, err;
                      if (RunStoreCommandIn(dir.path(), {"list"}, out, err) != 1 ||
                          err.str().find("ermission denied") == std::string::npos)
                          return "store list did not fail with the reason: " + err.str();
                      return "";
                  });
    chmod(file.c_str(), 0600);
    EXPECT_EQ(NamesStartingWith(dir.path(), "settings.db.corrupt"), std::vector<std::string>{});
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(SqliteStore::Open(dir.path())->GetInt("MONEY"), 900);
}

TEST(UnopenableFile, ADirectoryInThePlaceOfTheFileIsLeftAlone) {
    TempDir dir;
    const fs::path file = dir.path() / SqliteStore::kFileName;
    fs::create_directory(file);
    WriteBytes(file / "inside", "kept");
    LogCapture log;
    EXPECT_FALSE(SqliteStore::Open(dir.path())->Persistent());
    EXPECT_TRUE(log.AnyErrorContains(file.string())) << ::testing::PrintToString(log.errors);
    EXPECT_EQ(ReadBytes(file / "inside"), "kept");
    EXPECT_EQ(NamesStartingWith(dir.path(), "settings.db.corrupt"), std::vector<std::string>{});
}

// The data directory removed while the game runs: the next write recreates it with the whole
// record, and the failure is reported once, not at every save.
TEST(RemovedDirectory, TheNextWriteRecreatesItWithTheWholeRecord) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    auto store = SqliteStore::Open(data);
    ASSERT_TRUE(store->Batch([](SettingsStore& s) {
        s.SetInt("MONEY", 120);
        s.SetInt("MAXSCORE", 900);
    }));
    fs::remove_all(data);
    LogCapture log;
    EXPECT_TRUE(store->SetInt("SCORE", 40));
    for (int shot = 0; shot < 20; ++shot)
        EXPECT_TRUE(store->SetInt("SCORE", 41 + shot));
    EXPECT_EQ(log.errors.size(), 1u) << ::testing::PrintToString(log.errors);
    EXPECT_TRUE(log.AnyErrorContains("wrote the whole record"));
    store.reset();
    auto reopened = SqliteStore::Open(data);
    EXPECT_EQ(reopened->Entries(), (std::vector<StoreEntry>{{"MAXSCORE", ValueType::Int, "900"},
                                                            {"MONEY", ValueType::Int, "120"},
                                                            {"SCORE", ValueType::Int, "60"}}));
}

// One flipped bit in the schema's text leaves every row readable from the table's pages: the
// salvage reads them by position, or through a copy whose schema text is written anew.
TEST(DamagedSchema, EveryRowIsRecoveredWhenOnlyTheSchemaTextIsDamaged) {
    const std::pair<std::string, std::string> flips[] = {
        {"type TEXT", "typg TEXT"},
        {"CREATE TABLE settings", "CREATE TABLE settingz"},
        {"PRIMARY KEY", "PRIMARY KEX"},
    };
    for (const auto& [from, to] : flips) {
        SCOPED_TRACE(to);
        TempDir dir;
        const fs::path file = dir.path() / SqliteStore::kFileName;
        SqliteStore::Open(dir.path())->Batch([](SettingsStore& s) {
            s.SetInt("MONEY", 777);
            s.SetString("UNLOCKSKIN", ":4:5");
        });
        std::string bytes = ReadBytes(file);
        const size_t at = bytes.find(from);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, from.size(), to);
        WriteBytes(file, bytes);
        LogCapture log;
        auto store = SqliteStore::Open(dir.path());
        EXPECT_EQ(store->GetInt("MONEY"), 777) << ::testing::PrintToString(log.errors);
        EXPECT_EQ(store->GetString("UNLOCKSKIN"), ":4:5");
        EXPECT_EQ(NamesStartingWith(dir.path(), "settings.db.corrupt").size(), 1u);
        EXPECT_EQ(NamesStartingWith(dir.path(), "settings.db.schema-repair"),
                  std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace engine
