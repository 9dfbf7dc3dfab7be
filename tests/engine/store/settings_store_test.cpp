// The behaviour every settings store shares, run on each backend.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using namespace store_test;

// Backends share one shape, a default constructor and an Open() that returns a SettingsStore, so
// the fixture can be written once for both.
struct MemoryBackend {
    std::unique_ptr<SettingsStore> Open() { return std::make_unique<MemoryStore>(); }
};

struct SqliteBackend {
    // A directory for each test, so that no settings file carries over from one test to another.
    TempDir dir;
    std::unique_ptr<SettingsStore> Open() { return SqliteStore::Open(dir.path()); }
};

// Opens a new store for each test through the backend given as the type parameter. The tests see
// only the SettingsStore interface and so can check only behaviour that both backends share.
template <class Backend>
class SettingsStoreTest : public ::testing::Test {
  protected:
    SettingsStore& Store() { return *opened_; }

  private:
    // Must stay declared before opened_: the initializer below calls Open() on it, and members are
    // destroyed in reverse order, so the store closes while its backend still exists.
    Backend backend_;
    std::unique_ptr<SettingsStore> opened_ = backend_.Open();
};

struct BackendNames {
    template <class Backend>
    static std::string GetName(int) {
        // Any type other than MemoryBackend is named "Sqlite", so a third backend needs a branch
        // of its own here.
        return std::is_same_v<Backend, MemoryBackend> ? "Memory" : "Sqlite";
    }
};
using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(SettingsStoreTest, Backends, BackendNames);

// The tests write this->Store() because the fixture is a dependent base class, whose members are
// not found by a plain name.
TYPED_TEST(SettingsStoreTest, RoundTripsValuesAtTheEdgesOfEveryType) {
    WriteSampleEntries(this->Store());
    ExpectHoldsSampleEntries(this->Store());
    EXPECT_EQ(this->Store().GetInt("MAXSCORE"), 900);
    // Compared exactly, not within a tolerance: a float must come back as the same value that was
    // stored.
    EXPECT_EQ(this->Store().GetFloat("DOWNSPEED"), 2.4f);
    EXPECT_EQ(this->Store().GetString("UNLOCKSKIN"), "1:3:4:7");
}

TYPED_TEST(SettingsStoreTest, MissingKeysGiveTheDefaults) {
    SettingsStore& store = this->Store();
    EXPECT_FALSE(store.HasKey("MONEY"));
    EXPECT_EQ(store.GetInt("MONEY"), 0);
    EXPECT_EQ(store.GetInt("MONEY", 25), 25);
    EXPECT_EQ(store.GetFloat("DOWNSPEED"), 0.0f);
    EXPECT_EQ(store.GetFloat("DOWNSPEED", 2.7f), 2.7f);
    EXPECT_EQ(store.GetString("USESKIN"), "");
    EXPECT_EQ(store.GetString("USESKIN", "NOTEBOOK"), "NOTEBOOK");
    EXPECT_FALSE(store.GetValue("MONEY").has_value());
    EXPECT_TRUE(store.Entries().empty());
}

// Types are not converted on reading. The string "12" is not parsed as an integer, so GetInt gives
// the caller's -1, and the integer 5 is not widened to a float.
TYPED_TEST(SettingsStoreTest, AGetOfAnotherTypeGivesTheDefault) {
    SettingsStore& store = this->Store();
    store.SetInt("int", 5);
    store.SetFloat("float", 1.5f);
    store.SetString("string", "12");
    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetString("float", "d"), "d");
    EXPECT_EQ(store.GetInt("string", -1), -1);
    EXPECT_EQ(store.GetFloat("string", -1.0f), -1.0f);
}

TYPED_TEST(SettingsStoreTest, AWriteOfAnotherTypeReplacesTheType) {
    SettingsStore& store = this->Store();
    store.SetInt("k", 5);
    store.SetString("k", "five");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k"), "five");
    // A key has one entry whatever its type. If values were kept apart by type, the old integer
    // would be listed here as well.
    EXPECT_EQ(store.Entries(), (std::vector<StoreEntry>{{"k", ValueType::String, "five"}}));
}

TYPED_TEST(SettingsStoreTest, EntriesListEveryKeyInOrderWithTypeAndText) {
    SettingsStore& store = this->Store();
    store.SetString("b", "x:y");
    store.SetFloat("a", 2.4f);
    store.SetInt("c", -3);
    // Written as b, a, c but listed as a, b, c. The text of a float is short, "2.4", without the
    // extra digits of its binary value.
    EXPECT_EQ(store.Entries(), (std::vector<StoreEntry>{{"a", ValueType::Float, "2.4"},
                                                        {"b", ValueType::String, "x:y"},
                                                        {"c", ValueType::Int, "-3"}}));
}

TYPED_TEST(SettingsStoreTest, DeleteKeyRemovesThatKeyOnly) {
    SettingsStore& store = this->Store();
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    EXPECT_TRUE(store.DeleteKey("a"));
    // Deleting an absent key counts as success, so false is left to mean that the write could not
    // be stored.
    EXPECT_TRUE(store.DeleteKey("never stored"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", -1), -1);
    EXPECT_EQ(store.GetInt("b"), 2);
}

TYPED_TEST(SettingsStoreTest, DeleteAllRemovesEveryKey) {
    WriteSampleEntries(this->Store());
    EXPECT_TRUE(this->Store().DeleteAll());
    EXPECT_TRUE(this->Store().Entries().empty());
    EXPECT_FALSE(this->Store().HasKey("MAXSCORE"));
}

TYPED_TEST(SettingsStoreTest, ABatchAppliesItsWritesInOrder) {
    SettingsStore& store = this->Store();
    store.SetInt("old", 1);
    store.SetInt("kept", 2);
    bool committed = store.Batch([](SettingsStore& s) {
        s.SetInt("kept", 3);
        // Clears the keys from before the batch as well as the 3 just written to "kept", so both
        // reads further down fall back to their defaults: 4 + 10 + 100 = 114.
        s.DeleteAll();
        s.SetInt("new", 4);
        // Reads inside the batch see its own writes.
        s.SetInt("sum", s.GetInt("new") + s.GetInt("kept", 10) + s.GetInt("old", 100));
        // Set and then deleted inside the batch, so the key must not appear among the entries
        // afterwards.
        s.SetString("gone", "x");
        s.DeleteKey("gone");
    });
    EXPECT_TRUE(committed);
    EXPECT_EQ(store.Entries(), (std::vector<StoreEntry>{{"new", ValueType::Int, "4"},
                                                        {"sum", ValueType::Int, "114"}}));
}

TYPED_TEST(SettingsStoreTest, AThrowingBatchKeepsNothing) {
    SettingsStore& store = this->Store();
    store.SetInt("a", 1);
    EXPECT_THROW(store.Batch([](SettingsStore& s) {
        s.SetInt("a", 2);
        // An inner batch that ends normally does not commit by itself. Its "b" is dropped along
        // with the outer batch's "a" when the exception leaves the outer one.
        s.Batch([](SettingsStore& inner) { inner.SetInt("b", 3); });
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    // The exception reaches the caller, and "a" is back at 1, its value from before the batch.
    EXPECT_EQ(store.Entries(), (std::vector<StoreEntry>{{"a", ValueType::Int, "1"}}));
    // The store is out of the batch: the next write commits on its own.
    EXPECT_TRUE(store.SetInt("c", 4));
    EXPECT_EQ(store.GetInt("c"), 4);
}

}  // namespace
}  // namespace engine
