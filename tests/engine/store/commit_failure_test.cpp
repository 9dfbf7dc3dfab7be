// What a store holds when its backend cannot store a write, and what it asks the backend.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>

#include "engine/store/sqlite_store.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using namespace store_test;

// A write to try on a store, returning what the store reported. Each case must alter the starting
// entries a = 1 and b = "x", since the test expects the retried write to change them.
struct FailedWriteCase {
    const char* name;
    std::function<bool(SettingsStore&)> write;
};
// GoogleTest finds this overload by argument lookup and uses it to print the parameter by name in
// failure messages.
void PrintTo(const FailedWriteCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedWrite : public ::testing::TestWithParam<FailedWriteCase> {};

// Runs the same write twice, first with commits failing and then with commits working. The second
// run shows that the failure left the store usable and that the write would really have changed
// something, so the unchanged entries after the first run mean a true rollback.
TEST_P(FailedWrite, KeepsThePreviousStateAndReportsIt) {
    FlakyStore store;
    store.SetInt("a", 1);
    store.SetString("b", "x");
    const std::vector<StoreEntry> before = store.Entries();
    store.failCommits = true;
    EXPECT_FALSE(GetParam().write(store));
    EXPECT_EQ(store.Entries(), before);
    store.failCommits = false;
    EXPECT_TRUE(GetParam().write(store));
    EXPECT_NE(store.Entries(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Store, FailedWrite,
    ::testing::Values(
        FailedWriteCase{"SetInt", [](SettingsStore& s) { return s.SetInt("a", 2); }},
        FailedWriteCase{"SetFloat", [](SettingsStore& s) { return s.SetFloat("a", 2.5f); }},
        FailedWriteCase{"SetString", [](SettingsStore& s) { return s.SetString("c", "y"); }},
        FailedWriteCase{"DeleteKey", [](SettingsStore& s) { return s.DeleteKey("b"); }},
        FailedWriteCase{"DeleteAll", [](SettingsStore& s) { return s.DeleteAll(); }},
        FailedWriteCase{"Batch",
                        [](SettingsStore& s) {
                            // Mixes an overwrite, a delete and a new key, so a rollback that
                            // missed one kind of change would show in the entries.
                            return s.Batch([](SettingsStore& b) {
                                b.SetInt("a", 5);
                                b.DeleteKey("b");
                                b.SetString("c", "z");
                            });
                        }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(StoreCommits, OneCommitPerWriteOutsideABatchAndOnePerBatch) {
    FlakyStore store;
    store.SetInt("a", 1);
    store.DeleteKey("a");
    store.Batch([](SettingsStore& s) {
        s.SetInt("a", 1);
        s.Batch([](SettingsStore& inner) { inner.SetInt("b", 2); });
        s.SetInt("c", 3);
    });
    store.Batch([](SettingsStore&) {});
    // The two single writes commit one change each. The nested batch joins the outer one, so a, b
    // and c arrive as one commit of 3, and the empty batch asks for no commit at all.
    EXPECT_EQ(store.commitSizes, (std::vector<size_t>{1, 1, 3}));
}

// Lowers the largest file size this process may write, as a full disk would; restores it after.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lowered = saved_;
        // Only the soft limit is lowered. The hard limit stays, because a process without
        // privileges could not raise it again in the destructor.
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
        // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
        // ignored, the write call fails with an error that the store can report.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the saved limit and handler a second time, possibly in the middle of
    // another scope.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(SqliteStoreWriteFailure, AFullDiskKeepsThePreviousValuesInMemoryAndOnDisk) {
    TempDir dir;
    // One value of 1,048,576 bytes, meant to outgrow the limit, which is set to the size of a
    // database holding two short entries.
    const std::string big(1 << 20, 'x');
    {
        auto store = SqliteStore::Open(dir.path());
        ASSERT_TRUE(store->SetInt("MONEY", 100));
        ASSERT_TRUE(store->SetString("USESKIN", "DAY"));
        const auto fileSize = fs::file_size(dir.path() / SqliteStore::kFileName);
        LogCapture log;
        {
            // The limit covers every file the process writes, so it is held only around the two
            // failing writes and lifted before the checks.
            FileSizeLimit limit(fileSize);
            EXPECT_FALSE(store->SetString("BRICKNUMDIC", big));
            EXPECT_FALSE(store->Batch([&](SettingsStore& s) {
                s.SetInt("MONEY", 200);
                s.DeleteKey("USESKIN");
                s.SetString("BRICKNUMDIC", big);
            }));
        }
        // Both failed the same way: logged once.
        EXPECT_EQ(log.errors.size(), 1u);
        // The error may surface while the row is written or only at the commit, so either message
        // is accepted.
        EXPECT_TRUE(log.AnyErrorContains("settings store: writing 'BRICKNUMDIC'") ||
                    log.AnyErrorContains("settings store: committing"));
        // The batch had set MONEY to 200 and deleted USESKIN before its big write failed. Both
        // changes must be undone in memory too.
        EXPECT_EQ(store->GetInt("MONEY"), 100);
        EXPECT_EQ(store->GetString("USESKIN"), "DAY");
        EXPECT_FALSE(store->HasKey("BRICKNUMDIC"));
        // With room again the same store writes on.
        EXPECT_TRUE(store->SetInt("MONEY", 300));
    }
    LogCapture log;
    auto reopened = SqliteStore::Open(dir.path());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(reopened->Entries(),
              (std::vector<StoreEntry>{{"MONEY", ValueType::Int, "300"},
                                       {"USESKIN", ValueType::String, "DAY"}}));
}

}  // namespace
}  // namespace engine
