// Files that are not the store's own by the time it writes: a save moved in while the game
// runs, a save removed after the last commit, side files of another user, a read-only medium.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/store/sqlite_store.h"
#include "engine/store/store_command.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using namespace store_test;

int StoredInt(const fs::path& directory, const char* key) {
    std::string why;
    auto store = SqliteStore::ReadOnly(directory, why);
    EXPECT_NE(store, nullptr) << why;
    return store ? store->GetInt(key, -1) : -1;
}

// A backup put back, or a sync tool's rename, while the game runs: the file moved in is kept
// aside whole before the game writes its record, and the log names both files.
TEST(ReplacedFile, AFileMovedInWhileTheGameRunsIsKeptAside) {
    TempDir dir;
    const fs::path data = dir.path() / "data", backup = dir.path() / "backup";
    auto store = SqliteStore::Open(data);
    ASSERT_TRUE(store->SetInt("MONEY", 120));
    SqliteStore::Open(backup)->SetInt("MONEY", 9000);
    fs::rename(backup / SqliteStore::kFileName, data / SqliteStore::kFileName);
    LogCapture log;
    ASSERT_TRUE(store->SetInt("SCORE", 5));
    const std::vector<std::string> kept = NamesStartingWith(data, "settings.db.replaced-");
    ASSERT_EQ(kept.size(), 1u) << ::testing::PrintToString(kept)
                               << ::testing::PrintToString(log.errors);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find((data / "settings.db").string()), std::string::npos);
    EXPECT_NE(log.errors[0].find((data / kept[0]).string()), std::string::npos) << log.errors[0];
    store.reset();
    fs::create_directory(dir.path() / "look");
    fs::copy_file(data / kept[0], dir.path() / "look" / SqliteStore::kFileName);
    EXPECT_EQ(StoredInt(dir.path() / "look", "MONEY"), 9000);
    EXPECT_EQ(StoredInt(data, "MONEY"), 120);
    EXPECT_EQ(StoredInt(data, "SCORE"), 5);
}

// The save removed after the last commit of a session: closing the store writes it anew.
TEST(ReplacedFile, ASaveRemovedAfterTheLastCommitIsWrittenAgainAtTheEnd) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    auto store = SqliteStore::Open(data);
    ASSERT_TRUE(store->Batch([](SettingsStore& s) {
        s.SetInt("MAXSCORE", 1200);
        s.SetInt("NORMALMAXGAMETIMES", 3);
    }));
    fs::remove_all(data);
    LogCapture log;
    store.reset();
    EXPECT_EQ(StoredInt(data, "MAXSCORE"), 1200);
    EXPECT_EQ(StoredInt(data, "NORMALMAXGAMETIMES"), 3);
    EXPECT_TRUE(log.AnyErrorContains("before the game ended"));
}

// A log or index beside the save left by another user (a run with sudo): the game shows the
// progress, names the side file and its owner, and saves nothing rather than fail each save.
TEST(SideFiles, AnotherUsersSideFileIsNamedAndTheProgressStillShown) {
    for (const char* suffix : {"-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        TempDir dir;
        const fs::path file = dir.path() / SqliteStore::kFileName;
        SqliteStore::Open(dir.path())->SetInt("MONEY", 640);
        WriteBytes(file.string() + suffix, "");
        chmod((file.string() + suffix).c_str(), 0644);
        chmod(file.c_str(), 0666);
        chmod(dir.path().c_str(), 0777);
        AsAnotherUser([&] { chmod((file.string() + suffix).c_str(), 0444); },
                      [&]() -> std::string {
                          LogCapture log;
                          auto store = SqliteStore::Open(dir.path());
                          const auto trouble = store->Trouble();
                          if (store->Persistent() || !trouble)
                              return "the store opened for writing";
                          if (trouble->kind != StoreTrouble::Kind::NoAccess ||
                              trouble->detail.find(file.string() + suffix) == std::string::npos)
                              return "the reason does not name the side file: " + trouble->detail;
                          if (store->GetInt("MONEY") != 640)
                              return "the progress is not shown";
                          return "";
                      });
    }
}

// A save on a read-only medium (a read-only bind mount, or a file marked immutable): the
// progress is shown, the player is told nothing is saved, and the read commands work.
TEST(ReadOnlySave, IsReadAndSaysNothingIsSaved) {
    TempDir dir;
    const fs::path source = dir.path() / "source", mounted = dir.path() / "mounted";
    {
        auto store = SqliteStore::Open(source);
        store->SetInt("MONEY", 480);
        store->SetString("UNLOCKSKIN", ":4:5");
    }
    fs::create_directory(mounted);
    if (mount(source.c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "bind mounts need CAP_SYS_ADMIN: " << std::strerror(errno);
    const bool readOnly =
        mount(nullptr, mounted.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    if (readOnly) {
        auto store = SqliteStore::Open(mounted);
        ASSERT_TRUE(store->Trouble().has_value());
        EXPECT_EQ(store->Trouble()->kind, StoreTrouble::Kind::ReadOnly) << store->Trouble()->detail;
        EXPECT_EQ(store->GetInt("MONEY"), 480);
        EXPECT_EQ(store->GetString("UNLOCKSKIN"), ":4:5");
        std::ostringstream out, err;
        EXPECT_EQ(RunStoreCommandIn(mounted, {"get", "MONEY"}, out, err), 0) << err.str();
        EXPECT_EQ(out.str(), "480\n");
    }
    umount(mounted.c_str());
    ASSERT_TRUE(readOnly) << "the bind mount could not be made read-only";
}

TEST(ReadOnlySave, AnImmutableFileIsReadAndSaysNothingIsSaved) {
    TempDir dir;
    const fs::path file = dir.path() / SqliteStore::kFileName;
    SqliteStore::Open(dir.path())->SetInt("MONEY", 480);
    const std::string chattr = "chattr +i '" + file.string() + "' 2>/dev/null";
    if (geteuid() != 0 || std::system(chattr.c_str()) != 0)
        GTEST_SKIP() << "chattr +i needs root and a file system with attributes";
    auto store = SqliteStore::Open(dir.path());
    const auto trouble = store->Trouble();
    const int money = store->GetInt("MONEY");
    store.reset();
    std::system(("chattr -i '" + file.string() + "'").c_str());
    ASSERT_TRUE(trouble.has_value());
    EXPECT_EQ(trouble->kind, StoreTrouble::Kind::ReadOnly) << trouble->detail;
    EXPECT_EQ(money, 480);
}

}  // namespace
}  // namespace engine
