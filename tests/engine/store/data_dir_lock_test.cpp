// The claim of a game on its data directory: what it never follows, what still locks, and how
// it is kept when the lock file or the directory goes away while the game runs.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/store/data_dir_lock.h"
#include "engine/store/sqlite_store.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using namespace store_test;

TEST(DataDirLock, ALockFileThatIsALinkIsNeitherFollowedNorTaken) {
    TempDir dir;
    const fs::path precious = dir.path() / "precious.txt";
    WriteBytes(precious, "the player's notes");
    fs::create_symlink(precious, dir.path() / DataDirLock::kFileName);
    DataDirLock::Attempt attempt = DataDirLock::Acquire(dir.path());
    EXPECT_EQ(attempt.lock, nullptr);
    EXPECT_FALSE(attempt.heldByAnother);
    EXPECT_NE(attempt.why.find("symbolic link"), std::string::npos) << attempt.why;
    EXPECT_EQ(ReadBytes(precious), "the player's notes");
}

TEST(DataDirLock, ALinkToNowhereAsTheDirectoryIsNamedAsSuch) {
    TempDir dir;
    fs::create_symlink(dir.path() / "gone", dir.path() / "data");
    DataDirLock::Attempt attempt = DataDirLock::Acquire(dir.path() / "data");
    EXPECT_EQ(attempt.lock, nullptr);
    EXPECT_NE(attempt.why.find("is a link to " + (dir.path() / "gone").string() +
                               ", which does not exist"),
              std::string::npos)
        << attempt.why;
}

// A lock file left by a run as another user (root, mode 444) still keeps a second game out.
TEST(DataDirLock, ALockFileThisUserMayOnlyReadStillLocks) {
    TempDir dir;
    const fs::path file = dir.path() / DataDirLock::kFileName;
    WriteBytes(file, "1\n");
    chmod(file.c_str(), 0444);
    chmod(dir.path().c_str(), 0777);
    AsAnotherUser([&] {},
                  [&]() -> std::string {
                      DataDirLock::Attempt first = DataDirLock::Acquire(dir.path());
                      if (!first.lock)
                          return "the first claim failed: " + first.why;
                      DataDirLock::Attempt second = DataDirLock::Acquire(dir.path());
                      if (second.lock || !second.heldByAnother)
                          return "a second claim was not refused as held: " + second.why;
                      return "";
                  });
}

TEST(DataDirLock, ARemovedLockFileOrDirectoryIsClaimedAgain) {
    for (const bool wholeDirectory : {false, true}) {
        SCOPED_TRACE(wholeDirectory ? "directory removed" : "lock file removed");
        TempDir dir;
        const fs::path data = dir.path() / "data";
        DataDirLock::Attempt held = DataDirLock::Acquire(data);
        ASSERT_NE(held.lock, nullptr);
        if (wholeDirectory)
            fs::remove_all(data);
        else
            fs::remove(data / DataDirLock::kFileName);
        LogCapture log;
        std::string why;
        EXPECT_TRUE(held.lock->Confirm(why)) << why;
        EXPECT_TRUE(log.AnyErrorContains("took it again"));
        EXPECT_TRUE(DataDirLock::Acquire(data).heldByAnother);
        EXPECT_TRUE(held.lock->Confirm(why));
    }
}

// The lock file removed and a second game started meanwhile: the first game's saves are
// refused (they would write over the second's), and the player is told why.
TEST(DataDirLock, AStoreWhoseClaimWasTakenOverStoresNothing) {
    TempDir dir;
    DataDirLock::Attempt first = DataDirLock::Acquire(dir.path());
    ASSERT_NE(first.lock, nullptr);
    auto firstStore = SqliteStore::Open(dir.path(), nullptr, first.lock.get());
    ASSERT_TRUE(firstStore->SetInt("MONEY", 100));
    fs::remove(dir.path() / DataDirLock::kFileName);
    DataDirLock::Attempt second = DataDirLock::Acquire(dir.path());
    ASSERT_NE(second.lock, nullptr);
    {
        auto secondStore = SqliteStore::Open(dir.path(), nullptr, second.lock.get());
        ASSERT_TRUE(secondStore->SetInt("MONEY", 250));
    }
    LogCapture log;
    EXPECT_FALSE(firstStore->SetInt("MONEY", 120));
    EXPECT_FALSE(firstStore->SetInt("MONEY", 130));
    ASSERT_TRUE(firstStore->Trouble().has_value());
    EXPECT_EQ(firstStore->Trouble()->kind, StoreTrouble::Kind::OtherGame);
    EXPECT_EQ(log.errors.size(), 1u) << ::testing::PrintToString(log.errors);
    firstStore.reset();
    std::string why;
    EXPECT_EQ(SqliteStore::ReadOnly(dir.path(), why)->GetInt("MONEY"), 250);
}

// A second game that wrote to the save while the first one's lock was gone and then ended:
// the first game's record is older than the file, so its saves are refused.
TEST(DataDirLock, AStoreRefusesToWriteOverAnotherProgramsSaves) {
    TempDir dir;
    auto first = SqliteStore::Open(dir.path());
    ASSERT_TRUE(first->SetInt("MONEY", 100));
    SqliteStore::Open(dir.path())->SetInt("NORMALMAXGAMETIMES", 1);
    LogCapture log;
    EXPECT_FALSE(first->SetInt("MONEY", 120));
    ASSERT_TRUE(first->Trouble().has_value());
    EXPECT_EQ(first->Trouble()->kind, StoreTrouble::Kind::OtherGame);
    first.reset();
    std::string why;
    auto stored = SqliteStore::ReadOnly(dir.path(), why);
    EXPECT_EQ(stored->GetInt("MONEY"), 100);
    EXPECT_EQ(stored->GetInt("NORMALMAXGAMETIMES"), 1);
}

}  // namespace
}  // namespace engine
