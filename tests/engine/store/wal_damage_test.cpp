// A write-ahead log damaged on the disk: SQLite would drop every save after the damage without
// a word. The store notices, keeps a copy of the files, says so, and the checkpoint at the end
// of a round keeps the loss to the saves made since.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/store/sqlite_store.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using namespace store_test;

constexpr size_t kWalHeader = 32, kFrameHeader = 24;

// Runs `writes` on the store of `directory` in a child process that then dies without closing
// it, as a killed game does: the log is left as written.
void WriteAndDie(const fs::path& directory, const std::function<void(SettingsStore&)>& writes) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqliteStore::Open(directory);
        writes(*store);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

void FlipBit(const fs::path& file, size_t offset) {
    std::string bytes = ReadBytes(file);
    ASSERT_LT(offset, bytes.size());
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0x10);
    WriteBytes(file, bytes);
}

// One save per coin, as a game's saves are one commit each.
void SaveCoins(SettingsStore& store, int from, int to) {
    for (int coins = from; coins <= to; ++coins)
        store.SetInt("MONEY", coins);
}

size_t FrameOffset(size_t frame) {
    return kWalHeader + frame * (kFrameHeader + 4096);
}

TEST(DamagedLog, ABitFlippedInTheFirstFrameIsNoticedAndTheFilesKept) {
    TempDir dir;
    const fs::path wal = dir.path() / "settings.db-wal";
    WriteAndDie(dir.path(), [](SettingsStore& store) { SaveCoins(store, 1, 40); });
    // A byte of the first frame's page, past the page header.
    FlipBit(wal, FrameOffset(0) + kFrameHeader + 200);
    const std::string damaged = ReadBytes(wal);
    LogCapture log;
    auto store = SqliteStore::Open(dir.path());
    ASSERT_TRUE(store->Trouble().has_value());
    EXPECT_EQ(store->Trouble()->kind, StoreTrouble::Kind::RecentLost);
    EXPECT_FALSE(store->Trouble()->NotSaving());
    EXPECT_TRUE(log.AnyErrorContains("damaged at frame 1")) << ::testing::PrintToString(log.errors);
    const std::vector<std::string> kept = NamesStartingWith(dir.path(), "settings.db.wal-damaged-");
    ASSERT_EQ(kept.size(), 3u) << ::testing::PrintToString(kept);
    EXPECT_EQ(ReadBytes(dir.path() / (kept[0] + "-wal")), damaged);
    // Saving goes on; the note is gone once a round's end is checkpointed.
    EXPECT_TRUE(store->SetInt("MONEY", 41));
    store->Checkpoint();
    EXPECT_FALSE(store->Trouble().has_value());
}

// With a checkpoint at the end of each round, the same flip loses only the saves after it.
TEST(DamagedLog, ACheckpointLimitsTheLossToTheSavesAfterIt) {
    TempDir dir;
    WriteAndDie(dir.path(), [](SettingsStore& store) {
        SaveCoins(store, 1, 30);
        store.Checkpoint();
        SaveCoins(store, 31, 35);
    });
    FlipBit(dir.path() / "settings.db-wal", FrameOffset(0) + kFrameHeader + 200);
    LogCapture log;
    auto store = SqliteStore::Open(dir.path());
    EXPECT_EQ(store->GetInt("MONEY"), 30);
    ASSERT_TRUE(store->Trouble().has_value());
    EXPECT_TRUE(log.AnyErrorContains("the 5 saves after it"))
        << ::testing::PrintToString(log.errors);
}

// A log cut short at its end is what a kill in the middle of a save leaves: SQLite drops only
// the unfinished save, and that is no damage.
TEST(DamagedLog, ALogCutShortOrDamagedInItsLastSaveIsNoDamage) {
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> cases = {
        {"cut in the last frame",
         [](const fs::path& wal) { fs::resize_file(wal, fs::file_size(wal) - 1000); }},
        {"last frame flipped", [](const fs::path& wal) { FlipBit(wal, fs::file_size(wal) - 100); }},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        TempDir dir;
        WriteAndDie(dir.path(), [](SettingsStore& store) { SaveCoins(store, 1, 10); });
        damage(dir.path() / "settings.db-wal");
        LogCapture log;
        auto store = SqliteStore::Open(dir.path());
        EXPECT_EQ(store->GetInt("MONEY"), 9);
        EXPECT_FALSE(store->Trouble().has_value());
        EXPECT_EQ(NamesStartingWith(dir.path(), "settings.db.wal-damaged-"),
                  std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace engine
