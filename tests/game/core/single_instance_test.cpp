/*
 * Checks two kinds of lazily built, process-wide instances: SingleInstance, which can be released
 * and built again and has to stand concurrent first access, and Singleton, which keeps its own
 * separate object per type. The construction count is static and outlives a test, so the tests
 * that use it first release the instance and reset the count.
 */
#include "game/core/single_instance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "game/core/singleton.h"

namespace {

// Slow to build, so two unguarded creations would overlap.
class SlowService : public SingleInstance<SlowService> {
  public:
    SlowService() {
        ++constructed;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    static inline std::atomic<int> constructed{0};
};

// Plain type with no base class, as Singleton asks nothing of the type it holds.
class Table {
  public:
    int value = 0;
};

TEST(SingleInstance, ThreadsAskingAtOnceGetTheSameInstance) {
    SlowService::Release();
    SlowService::constructed = 0;
    // Holds the threads at a common start, so that their first accesses overlap instead of
    // following thread creation.
    std::atomic<bool> go{false};
    std::vector<SlowService*> seen(4, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] {
            while (!go)
                std::this_thread::yield();
            // Even threads use one accessor and odd threads the other; both must lead to the same
            // object.
            seen[i] = i % 2 == 0 ? SlowService::Instance() : SlowService::GetInstance();
        });
    }
    go = true;
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(SlowService::constructed, 1);
    for (SlowService* s : seen)
        EXPECT_EQ(s, seen[0]);
    SlowService::Release();
}

TEST(SingleInstance, ReleaseLetsTheNextAccessCreateANewOne) {
    SlowService::Release();
    SlowService::constructed = 0;
    SlowService::Instance();
    SlowService::Instance();
    EXPECT_EQ(SlowService::constructed, 1);
    SlowService::Release();
    SlowService::Instance();
    EXPECT_EQ(SlowService::constructed, 2);
    SlowService::Release();
}

TEST(Singleton, CreatesOnceAndIsSeparateFromSingleInstance) {
    Table* first = Singleton<Table>::instance();
    first->value = 5;
    EXPECT_EQ(Singleton<Table>::instance(), first);
    EXPECT_EQ(Singleton<Table>::instance()->value, 5);
    // One type used through both templates must give two different objects.
    struct Both : SingleInstance<Both> {};
    EXPECT_NE(Singleton<Both>::instance(), Both::Instance());
    Both::Release();
}

}  // namespace
