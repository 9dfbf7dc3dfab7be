// A process killed in the middle of a batch leaves the store with the whole batch or none of it.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/store/sqlite_store.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using namespace store_test;

constexpr int kKeysPerType = 300;
constexpr int kRounds = 32;
// Long enough that every commit writes a few dozen pages.
constexpr size_t kStringLength = 500;

std::string Key(const char* kind, int i) {
    return kind + std::to_string(i);
}

std::string StringOf(int generation) {
    std::string text = std::to_string(generation);
    return text + std::string(kStringLength - text.size(), '.');
}

// One generation of the whole data set: every key holds `generation`, and "even" exists only in
// even generations, so deletes are part of each batch too.
void WriteGeneration(SettingsStore& store, int generation) {
    store.SetInt("generation", generation);
    for (int i = 0; i < kKeysPerType; ++i) {
        store.SetInt(Key("int", i), generation);
        store.SetFloat(Key("float", i), static_cast<float>(generation) + 0.5f);
        store.SetString(Key("string", i), StringOf(generation));
    }
    if (generation % 2 == 0) {
        store.SetInt("even", generation);
    } else {
        store.DeleteKey("even");
    }
}

// How many entries of `store` are not those of `generation`, and the first of them.
std::pair<int, std::string> CountStrays(const SettingsStore& store, int generation) {
    int strays = 0;
    std::string first;
    auto check = [&](bool ok, const std::string& key) {
        if (ok || strays++ > 0)
            return;
        std::optional<Value> value = store.GetValue(key);
        first = key + " = " + (value ? ValueText(*value).substr(0, 20) : "(missing)");
    };
    for (int i = 0; i < kKeysPerType; ++i) {
        check(store.GetInt(Key("int", i), -1) == generation, Key("int", i));
        check(store.GetFloat(Key("float", i), -1) == static_cast<float>(generation) + 0.5f,
              Key("float", i));
        check(store.GetString(Key("string", i)) == StringOf(generation), Key("string", i));
    }
    check(store.HasKey("even") == (generation % 2 == 0), "even");
    const size_t expectedCount = 1 + 3 * kKeysPerType + (generation % 2 == 0 ? 1 : 0);
    if (store.Entries().size() != expectedCount) {
        check(false, "(" + std::to_string(store.Entries().size()) + " entries)");
    }
    return {strays, first};
}

// The child: writes one generation after another, each in one batch, until it is killed, and
// tells `report` every generation it has committed.
[[noreturn]] void WriteGenerationsUntilKilled(const fs::path& dir, int report) {
    auto store = SqliteStore::Open(dir);
    if (!store->Persistent())
        _exit(2);
    for (int generation = store->GetInt("generation") + 1;; ++generation) {
        if (!store->Batch([&](SettingsStore& s) { WriteGeneration(s, generation); }))
            _exit(3);
        if (write(report, &generation, sizeof generation) != sizeof generation)
            _exit(4);
    }
}

// The next generation the child reports, or 0 when none comes within `timeoutMs`.
int NextReport(int fd, int timeoutMs) {
    int generation = 0;
    pollfd readable{fd, POLLIN, 0};
    if (poll(&readable, 1, timeoutMs) <= 0)
        return 0;
    return read(fd, &generation, sizeof generation) == sizeof generation ? generation : 0;
}

// The last generation reported by a child that has ended, or 0.
int LastReport(int fd) {
    int last = 0;
    while (int generation = NextReport(fd, 0))
        last = generation;
    return last;
}

TEST(CrashDuringBatch, AKilledWriterLeavesTheOldOrTheNewBatchNeverAMix) {
    TempDir dir;
    LogCapture log;
    int committedBefore = 0;
    for (int round = 0; round < kRounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            WriteGenerationsUntilKilled(dir.path(), pipeFds[1]);
        }
        close(pipeFds[1]);
        // Time one batch, then kill at a point that moves through the next batch from round to
        // round, while it is built, written and committed; more often near its end, where the
        // commit's short write-out is.
        const int firstReport = NextReport(pipeFds[0], 5000);
        ASSERT_GT(firstReport, committedBefore) << "round " << round;
        const auto firstAt = std::chrono::steady_clock::now();
        ASSERT_EQ(NextReport(pipeFds[0], 5000), firstReport + 1) << "round " << round;
        const auto batchTime = std::chrono::steady_clock::now() - firstAt;
        const double remaining = 1.0 - static_cast<double>(round) / kRounds;
        std::this_thread::sleep_for(batchTime * (1.0 - remaining * remaining));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with status " << status;
        const int reported = std::max(firstReport + 1, LastReport(pipeFds[0]));
        close(pipeFds[0]);

        auto store = SqliteStore::Open(dir.path());
        ASSERT_TRUE(store->Persistent());
        const int generation = store->GetInt("generation");
        // A reported batch is never lost; the one in flight may or may not have landed.
        EXPECT_TRUE(generation == reported || generation == reported + 1)
            << "round " << round << ": generation " << generation << ", reported " << reported;
        auto [strays, firstStray] = CountStrays(*store, generation);
        ASSERT_EQ(strays, 0) << "round " << round << ": generation " << generation
                             << " mixed with another, first at " << firstStray << "; log "
                             << ::testing::PrintToString(log.errors);
        committedBefore = generation;
    }
    EXPECT_TRUE(NamesStartingWith(dir.path(), "settings.db.corrupt").empty());
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
}  // namespace engine
