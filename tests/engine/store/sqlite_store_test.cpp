// Opening the SQLite store: persistence, and what happens to files it cannot use.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "engine/store/set_aside.h"
#include "engine/store/sqlite_store.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using namespace store_test;

// Gives each test a directory of its own and ways to reach the settings file from outside the
// store. The helpers are public because the damage functions of the BadFileCase entries are plain
// lambdas that call them on a fixture reference.
class SqliteStoreTest : public ::testing::Test {
  public:
    fs::path File() const { return dir.path() / SqliteStore::kFileName; }
    std::unique_ptr<SettingsStore> Open() { return SqliteStore::Open(dir.path()); }
    // The trailing dash leaves out the live file and its side files, but a side file moved along
    // with a damaged database also matches.
    std::vector<std::string> AsideFiles() const {
        return NamesStartingWith(dir.path(), "settings.db.corrupt-");
    }
    // Runs `sql` on the settings file with a connection of its own.
    void RunSql(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        // The message is copied and both SQLite resources are released before the last assertion,
        // since a failing ASSERT returns from the function at once.
        std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

  protected:
    TempDir dir;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopening) {
    {
        auto store = Open();
        ASSERT_TRUE(store->Persistent());
        WriteSampleEntries(*store);
        store->SetInt("deleted", 1);
        store->DeleteKey("deleted");
        // The block around the first store closes it before the file is opened again, so the
        // values checked below must come from disk.
        store->Batch([](SettingsStore& s) {
            s.SetInt("MONEY", 1200);
            s.SetInt("SCORE", 0);
        });
    }
    auto store = Open();
    ExpectHoldsSampleEntries(*store);
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_EQ(store->GetInt("MONEY"), 1200);
    // The two extra entries are MONEY and SCORE; "deleted" must not be counted.
    EXPECT_EQ(store->Entries().size(), SampleEntries().size() + 2);
}

TEST_F(SqliteStoreTest, DeleteAllSurvivesReopening) {
    {
        auto store = Open();
        WriteSampleEntries(*store);
        ASSERT_TRUE(store->DeleteAll());
        // Written after the clear, to show that DeleteAll removes what came before it and does not
        // affect later writes.
        store->SetInt("after", 1);
    }
    EXPECT_EQ(Open()->Entries(), (std::vector<StoreEntry>{{"after", ValueType::Int, "1"}}));
}

TEST_F(SqliteStoreTest, CreatesMissingDirectories) {
    // Neither "a" nor "b" exists yet, so Open has to create more than one level.
    const fs::path nested = dir.path() / "a" / "b";
    {
        auto store = SqliteStore::Open(nested);
        ASSERT_TRUE(store->Persistent());
        store->SetInt("x", 1);
    }
    EXPECT_TRUE(fs::is_regular_file(nested / "settings.db"));
    EXPECT_EQ(SqliteStore::Open(nested)->GetInt("x"), 1);
}

TEST_F(SqliteStoreTest, ADirectoryThatCannotBeCreatedGivesAMemoryStore) {
    // A regular file stands where a parent directory would be needed, so creating "data" below it
    // must fail whatever rights the test runs with.
    WriteBytes(dir.path() / "plain-file", "x");
    LogCapture log;
    auto store = SqliteStore::Open(dir.path() / "plain-file" / "data");
    EXPECT_FALSE(store->Persistent());
    EXPECT_TRUE(log.AnyErrorContains("kept in memory for this run only"));
    // The fallback still accepts writes and returns true; only Persistent() and the log tell that
    // nothing will outlast the run.
    EXPECT_TRUE(store->SetInt("x", 1));
    EXPECT_EQ(store->GetInt("x"), 1);
}

TEST_F(SqliteStoreTest, AFileLockedByAnotherProcessIsLeftAlone) {
    // The temporary store closes at the end of this statement, so the bytes read next are those of
    // a file at rest.
    Open()->SetInt("MONEY", 5);
    const std::string before = ReadBytes(File());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // A second connection in the same process stands in for another program. It holds the write
    // lock until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        // The write-ahead log lets the store read beside a writer; its own write waits, then
        // fails and is reported.
        LogCapture log;
        auto store = Open();
        EXPECT_EQ(store->GetInt("MONEY"), 5);
        EXPECT_FALSE(store->SetInt("MONEY", 6));
        EXPECT_TRUE(log.AnyErrorContains("locked")) << ::testing::PrintToString(log.errors);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // A locked file is not a damaged one: it must not be renamed or replaced, and the failed write
    // must leave its bytes as they were.
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(ReadBytes(File()), before);
    EXPECT_EQ(Open()->GetInt("MONEY"), 5);
}

TEST_F(SqliteStoreTest, MalformedRowsAreSkippedAndTheRestLoads) {
    Open()->SetInt("good", 1);
    // Goes past the store, which would not write such rows itself: "bool" is not a type it knows,
    // and "12abc" has characters left over after the number.
    RunSql(
        "INSERT INTO settings VALUES ('bad type', 'bool', '1'), ('bad int', 'int', '12abc'),"
        " ('bad float', 'float', '')");
    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->Entries(), (std::vector<StoreEntry>{{"good", ValueType::Int, "1"}}));
    // One error for each malformed row, while the file as a whole still counts as sound and is not
    // set aside.
    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_TRUE(log.AnyErrorContains("the entry 'bad int'"));
    EXPECT_TRUE(AsideFiles().empty());
    // Each is kept beside the file before a save can overwrite it, and logged only once.
    EXPECT_EQ(ReadBytes(File().string() + ".kept"),
              "bad type\tbool\t1\nbad int\tint\t12abc\nbad float\tfloat\t\n");
    {
        // This opens the file a second time while the first store is still open. The rows are
        // already in the .kept file, so nothing is reported again.
        LogCapture again;
        Open();
        EXPECT_TRUE(again.errors.empty()) << again.errors.front();
    }
    // A delete reaches rows that could not be loaded.
    EXPECT_TRUE(store->DeleteKey("bad int"));
    EXPECT_TRUE(store->DeleteAll());
    LogCapture quiet;
    Open();
    EXPECT_TRUE(quiet.errors.empty());
}

// How much of a damaged file comes back.
enum class Recovered { None, Some, All };

// A damaged settings file: it is kept aside unchanged, and what can be read of it is salvaged.
struct BadFileCase {
    const char* name;
    // Makes the bad file from a sound settings file holding many entries.
    std::function<void(SqliteStoreTest&)> spoil;
    // Cases that leave this out expect nothing to be recovered.
    Recovered recovered = Recovered::None;
};
// Prints the case name, as the parameter holds a function that has no readable form.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from SqliteStoreTest.
class UnreadableFile : public SqliteStoreTest, public ::testing::WithParamInterface<BadFileCase> {
  protected:
    // 300 values of 200 characters are 60,000 bytes, enough to spread over many database pages, so
    // that losing a few pages can leave other entries readable.
    static constexpr int kEntries = 300;
    void MakeSoundFile() {
        // Closed when the function returns, so SQLite has moved its write-ahead log into the main
        // file before a case damages that file.
        auto store = Open();
        store->Batch([](SettingsStore& s) {
            for (int i = 0; i < kEntries; ++i)
                s.SetString("key" + std::to_string(i), std::string(200, 'v'));
        });
    }
};

void Truncate(const fs::path& file, double fraction) {
    // The cast drops any fraction of a byte, so the new size is rounded down.
    fs::resize_file(file, static_cast<uintmax_t>(fs::file_size(file) * fraction));
}

// Overwrites the page-type byte of the root page of the table or index `object`.
void DamageRootPage(const fs::path& file, const char* object) {
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    int rootPage = 0;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &query,
                           nullptr) == SQLITE_OK) {
        // SQLITE_STATIC tells SQLite not to copy the text, so `object` must stay valid until the
        // statement is finalized.
        sqlite3_bind_text(query, 1, object, -1, SQLITE_STATIC);
        if (sqlite3_step(query) == SQLITE_ROW)
            rootPage = sqlite3_column_int(query, 0);
    }
    // The statement goes before the connection, because sqlite3_close refuses to close while one
    // is open. Finalizing a null pointer does nothing, which covers a failed open or prepare.
    sqlite3_finalize(query);
    sqlite3_close(db);
    // 0 means that the object was not found. Page 1 is ruled out too, as it begins with the file
    // header and not with a page type.
    ASSERT_GT(rootPage, 1) << object;
    std::string bytes = ReadBytes(file);
    // The header stores the page size at bytes 16 and 17, high byte first: 0x10 and 0x00 give
    // 4096. The casts keep a byte of 0x80 or more from turning negative.
    const size_t pageSize =
        (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    // Pages are numbered from 1, so with 4096-byte pages root page 2 starts at offset 4096. A
    // page's type is its first byte, and 0x55 is not a valid one.
    bytes.at(pageSize * static_cast<size_t>(rootPage - 1)) = 0x55;
    WriteBytes(file, bytes);
}

// Runs one kind of damage through the whole sequence: spoil a sound file, open it, compare what
// was salvaged, check the copy set aside, then use the fresh file and open it once more.
TEST_P(UnreadableFile, IsKeptAsideAndWhatCanBeReadIsSalvaged) {
    MakeSoundFile();
    GetParam().spoil(*this);
    // Read before opening, because Open moves the damaged file away and puts a fresh one under the
    // same name.
    const std::string original = ReadBytes(File());

    LogCapture log;
    auto store = Open();
    ASSERT_TRUE(store->Persistent());
    EXPECT_TRUE(log.AnyErrorContains("is damaged")) << ::testing::PrintToString(log.errors);
    const std::vector<StoreEntry> entries = store->Entries();
    // Holds for every case: a partial recovery may lose entries, but those it returns must be
    // whole and must come from the sound file.
    for (const StoreEntry& entry : entries) {
        EXPECT_TRUE(entry.key.starts_with("key")) << entry.key;
        EXPECT_EQ(entry.value, std::string(200, 'v')) << entry.key;
    }
    switch (GetParam().recovered) {
        case Recovered::None:
            EXPECT_TRUE(entries.empty()) << entries.size();
            // Finding nothing gets a message of its own, so the log does not speak of zero
            // recovered entries.
            EXPECT_TRUE(log.AnyErrorContains("nothing in it was readable"));
            break;
        case Recovered::Some:  // some or all, by where the damaged pages lie
            EXPECT_GT(entries.size(), 0u);
            EXPECT_TRUE(log.AnyErrorContains("recovered " + std::to_string(entries.size())));
            break;
        case Recovered::All:
            EXPECT_EQ(entries.size(), size_t{kEntries});
            EXPECT_TRUE(log.AnyErrorContains("recovered 300 entries"));
            // A full recovery must not warn of lost entries.
            EXPECT_FALSE(log.AnyErrorContains("lost"));
            break;
    }

    const std::vector<std::string> aside = AsideFiles();
    // Exactly one name also means that no side file was moved along with the database.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(dir.path() / aside[0]), original);

    ASSERT_TRUE(store->SetInt("MONEY", 7));
    // Closes the store so that the next Open reads MONEY from the fresh file.
    store.reset();
    LogCapture quiet;
    EXPECT_EQ(Open()->GetInt("MONEY"), 7);
    EXPECT_TRUE(quiet.errors.empty());
    // The same list as before: the replacement is sound, so opening it sets nothing more aside.
    EXPECT_EQ(AsideFiles(), aside);
}

// The cases fall into two groups: files whose bytes are broken, and valid SQLite databases whose
// schema is not the one the store expects. Both must be set aside, but how much comes back
// differs.
INSTANTIATE_TEST_SUITE_P(
    Store, UnreadableFile,
    ::testing::Values(
        BadFileCase{"Garbage",
                    [](SqliteStoreTest& fixture) {
                        // A fixed pattern that starts 3, 10, 17 and so on, so each run sees the
                        // same bytes and the file does not begin with SQLite's signature.
                        std::string bytes(8192, '\0');
                        for (size_t i = 0; i < bytes.size(); ++i)
                            bytes[i] = char(i * 7 + 3);
                        WriteBytes(fixture.File(), bytes);
                    }},
        BadFileCase{"Text",
                    [](SqliteStoreTest& fixture) { WriteBytes(fixture.File(), "MONEY=5\n"); }},
        BadFileCase{"TruncatedInTheHeader",
                    [](SqliteStoreTest& fixture) { fs::resize_file(fixture.File(), 50); }},
        BadFileCase{"TruncatedToHalf",
                    [](SqliteStoreTest& fixture) { Truncate(fixture.File(), 0.5); },
                    Recovered::Some},
        BadFileCase{"TruncatedByOnePage",
                    [](SqliteStoreTest& fixture) {
                        // Cutting exactly one 4096-byte page leaves whole pages, but fewer than
                        // the header and the page links refer to.
                        fs::resize_file(fixture.File(), fs::file_size(fixture.File()) - 4096);
                    },
                    Recovered::Some},

        BadFileCase{"DamagedTablePage",
                    [](SqliteStoreTest& fixture) { DamageRootPage(fixture.File(), "settings"); }},
        // Loading reads the table only: the integrity check alone finds this one, and every
        // row comes back.
        BadFileCase{"DamagedIndexPage",
                    [](SqliteStoreTest& fixture) {
                        // The index that SQLite makes by itself for the primary key. The rows are
                        // stored in the table, so damage here costs no data.
                        DamageRootPage(fixture.File(), "sqlite_autoindex_settings_1");
                    },
                    Recovered::All},
        BadFileCase{"ForeignTable",
                    [](SqliteStoreTest& fixture) {
                        // With the file removed, RunSql's connection creates a new database that
                        // has never held the store's own table.
                        fs::remove(fixture.File());
                        fixture.RunSql(
                            "CREATE TABLE scores (id INTEGER PRIMARY KEY, score INTEGER)");
                    }},
        BadFileCase{"SettingsWithOtherColumns",
                    [](SqliteStoreTest& fixture) {
                        fs::remove(fixture.File());
                        // The name matches but the type column is missing, so the MONEY row cannot
                        // be read as an entry and is not salvaged.
                        fixture.RunSql(
                            "CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER);"
                            "INSERT INTO settings VALUES ('MONEY', 5)");
                    }},
        BadFileCase{"SettingsWithNumericValues",
                    [](SqliteStoreTest& fixture) {
                        // The column names match here and only the declared type of `value`
                        // differs. NUMERIC makes SQLite turn text that looks like a number into
                        // one, so '007' would come back as 7.
                        fs::remove(fixture.File());
                        fixture.RunSql(
                            "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT "
                            "NULL, value NUMERIC NOT NULL)");
                    }},
        BadFileCase{"SettingsWithAnotherTable",
                    [](SqliteStoreTest& fixture) { fixture.RunSql("CREATE TABLE extra (x)"); },
                    Recovered::All},
        BadFileCase{"SettingsWithATrigger",
                    [](SqliteStoreTest& fixture) {
                        // If the trigger stayed in use, each insert would empty the table. The
                        // rows therefore move to a fresh file, and the later check that MONEY
                        // survives reopening would fail if the trigger had come along.
                        fixture.RunSql(
                            "CREATE TRIGGER wipe AFTER INSERT ON settings BEGIN DELETE FROM "
                            "settings; END");
                    },
                    Recovered::All}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The old file's write-ahead log must not meet the fresh file (SQLite would try to apply it).
TEST_F(SqliteStoreTest, NoSideFileOfAnUnreadableFileStaysBesideTheFreshOne) {
    WriteBytes(File(), "not a database");
    WriteBytes(dir.path() / "settings.db-wal", "its log");
    LogCapture log;
    // The store is a temporary that closes here, so its own side files are gone as well before the
    // names are listed.
    ASSERT_TRUE(Open()->Persistent());
    const std::vector<std::string> aside = AsideFiles();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(ReadBytes(dir.path() / aside[0]), "not a database");
    // This prefix matches side files of the live name only; the files set aside begin with
    // "settings.db." and do not count.
    EXPECT_EQ(NamesStartingWith(dir.path(), "settings.db-"), std::vector<std::string>{});
}

TEST_F(SqliteStoreTest, SetAsideRenamesSideFilesWithTheFile) {
    WriteBytes(File(), "db");
    WriteBytes(dir.path() / "settings.db-journal", "journal");
    WriteBytes(dir.path() / "settings.db-wal", "wal");
    LogCapture log;
    // Calls the renaming step directly, without opening a store, so the contents can be short
    // texts and no SQLite code touches them.
    std::optional<fs::path> aside = SetAside(File(), "corrupt");
    ASSERT_TRUE(aside.has_value());
    EXPECT_EQ(ReadBytes(*aside), "db");
    // The suffix goes after the complete new name, which keeps each side file paired with its
    // database as SQLite expects.
    EXPECT_EQ(ReadBytes(aside->string() + "-journal"), "journal");
    EXPECT_EQ(ReadBytes(aside->string() + "-wal"), "wal");
    EXPECT_EQ(NamesStartingWith(dir.path(), "settings.db-"), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(SqliteStoreTest, FilesSetAsideInTheSameSecondKeepDistinctNames) {
    // Each pass replaces the fresh database with another unusable file. The passes normally fall
    // within one second and so ask for the same time-stamped name.
    for (const char* content : {"first", "second", "third"}) {
        WriteBytes(File(), content);
        LogCapture log;
        ASSERT_TRUE(Open()->Persistent());
    }
    std::vector<std::string> contents;
    for (const std::string& name : AsideFiles())
        contents.push_back(ReadBytes(dir.path() / name));
    // Sorted because only the contents matter: each of the three must survive, whatever name it
    // was given.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(AsideName, AddsTheUtcTimeAndACounterWhileTheNameIsTaken) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.db";
    // 2024-01-02 03:04:05 UTC.
    const auto when = std::chrono::system_clock::from_time_t(1704164645);
    // The time is passed in, not read from the clock, so the complete name can be written out
    // here.
    const std::string base = file.string() + ".corrupt-20240102-030405";
    EXPECT_EQ(AsideName(file, "corrupt", when), base);
    WriteBytes(base, "");
    // The first name has no number, so the counter begins at 2.
    EXPECT_EQ(AsideName(file, "corrupt", when), base + "-2");
    WriteBytes(base + "-2", "");
    // Only a journal holds number 3, yet that number is skipped: a database renamed to it would
    // sit beside a journal that belongs to another file.
    WriteBytes(base + "-3-journal", "");
    EXPECT_EQ(AsideName(file, "corrupt", when), base + "-4");
}

}  // namespace
}  // namespace engine
