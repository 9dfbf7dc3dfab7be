/*
 * Checks WebStore, which keeps settings in memory and saves them as one record in the browser's
 * localStorage, and DecodeStoreRecord, which reads that record. FakeStorage takes the browser's
 * place: tests seed its items, make its probe or writes fail, and then inspect what it holds.
 * Opening another WebStore on the same fake plays the part of a page reload. Throughout, stored
 * data that cannot be read must survive, and settings must keep working in memory while writes are
 * refused.
 */
#include <cmath>
#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "engine/backend/web/store_record.h"
#include "engine/backend/web/web_store.h"
#include "tests/support/log_capture.h"

namespace engine::web {
namespace {

using testing_support::LogCapture;

// localStorage as the store sees it, with the browser's failures on demand.
class FakeStorage : public PageStorage {
  public:
    // Public, so tests can plant a record before opening a store and see exactly what was written.
    std::map<std::string, std::string> items;
    std::optional<Failure> probeFailure;
    // Counts down with each accepted write: 1 takes one write and refuses the rest, 0 refuses at
    // once. Tests change it midway to fill or free the storage.
    int setsBeforeFull = -1;  // negative: never full
    // Accepted writes only; a refused one returns before the count.
    int sets = 0;

    std::optional<Failure> Probe() override { return probeFailure; }
    std::optional<std::string> Get(const std::string& key) override {
        auto it = items.find(key);
        return it == items.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::optional<Failure> Set(const std::string& key, const std::string& value) override {
        // Tested before the countdown, so it stops at zero and cannot slip to a negative value,
        // which would mean storage that is never full.
        if (setsBeforeFull == 0)
            return Failure{true, "QuotaExceededError"};
        if (setsBeforeFull > 0)
            --setsBeforeFull;
        ++sets;
        items[key] = value;
        return std::nullopt;
    }
};

TEST(WebStoreTest, ValuesComeBackExactlyAfterAReload) {
    FakeStorage storage;
    {
        // This store is destroyed at the end of the block, so the values read below can come only
        // from the storage.
        auto store = WebStore::Open(storage);
        EXPECT_TRUE(store->Persistent());
        store->SetInt("MONEY", 1250);
        // 0.1f has no exact binary form, and it is compared below with plain equality, so the
        // saved text must carry enough digits to restore the same float.
        store->SetFloat("DOWNVALUE", 0.1f);
        // JSON has no number for NaN, and NaN does not equal itself, hence the isnan check after
        // the reload.
        store->SetFloat("NOT", std::numeric_limits<float>::quiet_NaN());
        store->SetString("0", "2:4:8");
        store->SetString("odd", "quote \" slash \\ tab\tline\n 한국어 翻滾");
        store->DeleteKey("0");
    }
    auto reloaded = WebStore::Open(storage);
    EXPECT_EQ(reloaded->GetInt("MONEY"), 1250);
    EXPECT_EQ(reloaded->GetFloat("DOWNVALUE"), 0.1f);
    EXPECT_TRUE(std::isnan(reloaded->GetFloat("NOT")));
    EXPECT_FALSE(reloaded->HasKey("0"));
    EXPECT_EQ(reloaded->GetString("odd"), "quote \" slash \\ tab\tline\n 한국어 翻滾");
}

TEST(WebStoreTest, ABatchIsOneWriteOfTheWholeRecord) {
    FakeStorage storage;
    auto store = WebStore::Open(storage);
    store->Batch([](SettingsStore& s) {
        s.SetInt("SCORE", 10);
        s.SetString("1", "2:2");
        s.SetInt("MAXSCORE", 10);
    });
    // Three changes, one write: outside a batch each would be saved on its own.
    EXPECT_EQ(storage.sets, 1);
    const auto record = DecodeStoreRecord(storage.items.at(kStoreRecordKey));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->values.size(), 3u);
}

TEST(WebStoreTest, BlockedStorageGivesOneErrorAndASessionStore) {
    FakeStorage storage;
    storage.probeFailure = PageStorage::Failure{false, "The operation is insecure."};
    LogCapture log;
    auto store = WebStore::Open(storage);
    EXPECT_FALSE(store->Persistent());
    // A set succeeds even though nothing is stored, since the value holds for the session.
    EXPECT_TRUE(store->SetInt("MONEY", 5));
    EXPECT_EQ(store->GetInt("MONEY"), 5);
    EXPECT_EQ(storage.sets, 0);
    EXPECT_EQ(log.At(log::Level::Error).size(), 1u);
    EXPECT_TRUE(log.Has(log::Level::Error, "missing or blocked (The operation is insecure.)"));
}

TEST(WebStoreTest, StorageThatFillsUpKeepsTheLastGoodRecordAndPlaysOnInMemory) {
    FakeStorage storage;
    // Saving MONEY as 1 uses up the one write, so both later changes are refused.
    storage.setsBeforeFull = 1;
    auto store = WebStore::Open(storage);
    store->SetInt("MONEY", 1);
    const std::string lastGood = storage.items.at(kStoreRecordKey);
    LogCapture log;
    EXPECT_TRUE(store->SetInt("MONEY", 2));
    EXPECT_TRUE(store->SetInt("SCORE", 3));
    EXPECT_EQ(store->GetInt("MONEY"), 2);
    EXPECT_FALSE(store->Persistent());
    EXPECT_EQ(storage.items.at(kStoreRecordKey), lastGood);
    // Two writes were refused but only the first is reported, so a full storage does not flood the
    // log.
    EXPECT_EQ(log.At(log::Level::Error).size(), 1u);
    EXPECT_TRUE(log.Has(log::Level::Error, "full (QuotaExceededError)"));
}

TEST(WebStoreTest, AnUnreadableRecordIsKeptAsideAndNeverOverwritten) {
    FakeStorage storage;
    storage.items[kStoreRecordKey] = "{\"format\":1,\"entries\":[[\"x\",\"int\"";
    // The usual name for the copy is taken, so the new one must go under the suffix -2 instead of
    // replacing the earlier copy.
    storage.items[kStoreAsidePrefix] = "an earlier unreadable record";
    LogCapture log;
    auto store = WebStore::Open(storage);
    EXPECT_TRUE(store->Persistent());
    EXPECT_FALSE(store->HasKey("x"));
    const std::string aside = std::string(kStoreAsidePrefix) + "-2";
    EXPECT_EQ(storage.items.at(aside), "{\"format\":1,\"entries\":[[\"x\",\"int\"");
    EXPECT_EQ(storage.items.at(kStoreAsidePrefix), "an earlier unreadable record");
    EXPECT_TRUE(log.Has(log::Level::Error, aside));
    // With the damaged text copied elsewhere, the main record may be written again, and the new
    // value survives a reload.
    store->SetInt("MONEY", 7);
    EXPECT_EQ(WebStore::Open(storage)->GetInt("MONEY"), 7);
}

TEST(WebStoreTest, AnUnreadableRecordThatCannotBeKeptAsideIsLeftAlone) {
    FakeStorage storage;
    storage.items[kStoreRecordKey] = "not json";
    // The copy cannot be written either, which leaves the main record as the only one, so the
    // store must not save over it.
    storage.setsBeforeFull = 0;
    LogCapture log;
    auto store = WebStore::Open(storage);
    EXPECT_FALSE(store->Persistent());
    store->SetInt("MONEY", 7);
    EXPECT_EQ(store->GetInt("MONEY"), 7);
    EXPECT_EQ(storage.items.at(kStoreRecordKey), "not json");
    EXPECT_TRUE(log.Has(log::Level::Error, "left as it is"));
}

TEST(StoreRecordTest, TextThatIsNoRecordIsNotRead) {
    // In order: no text, an array, a missing format, an unsupported format, entries that are not a
    // list, and a missing closing brace.
    const char* const kBroken[] = {
        "",
        "[]",
        "{\"entries\":[]}",
        "{\"format\":2,\"entries\":[]}",
        "{\"format\":1,\"entries\":{}}",
        "{\"format\":1,\"entries\":[[\"k\",\"int\",\"1\"]]",
    };
    LogCapture quiet;
    for (const char* text : kBroken)
        EXPECT_FALSE(DecodeStoreRecord(text)) << text;
    // A list without entries is still a valid record, unlike the texts above.
    const auto empty = DecodeStoreRecord("{\"format\":1,\"entries\":[]}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->values.empty());
}

// One entry that holds no value of its type leaves the others readable, as on the desktop.
TEST(StoreRecordTest, AnUnusableEntryIsSetApartFromTheOthers) {
    // A kept line is key, type and value joined by tabs, with "(not a text)" for a part that is
    // missing or no string. A tab inside a key is written as a backslash and a t, so it cannot
    // pass for a separator.
    const struct {
        const char* entry;
        const char* kept;
    } cases[] = {
        {"[\"k\",\"int\"]", "k\tint\t(not a text)"},
        {"[\"k\",\"long\",\"1\"]", "k\tlong\t1"},
        {"[\"k\",\"int\",\"1.5\"]", "k\tint\t1.5"},
        {"[\"k\",\"int\",1]", "k\tint\t(not a text)"},
        {"[\"k\\tx\",\"int\",\"many\"]", "k\\tx\tint\tmany"},
        {"7", "(not a text)\t(not a text)\t(not a text)"},
    };
    for (const auto& c : cases) {
        // The bad entry sits between two good ones, so finding both values proves that reading
        // went on past it.
        const std::string text =
            std::string("{\"format\":1,\"entries\":[[\"MONEY\",\"int\",\"12\"],") + c.entry +
            ",[\"MAXSCORE\",\"int\",\"900\"]]}";
        const auto record = DecodeStoreRecord(text);
        ASSERT_TRUE(record) << text;
        EXPECT_EQ(record->values.size(), 2u) << text;
        EXPECT_EQ(record->unusable, std::vector<std::string>{c.kept}) << text;
    }
}

TEST(WebStoreTest, UnusableEntriesAreKeptAsideOnceAndTheRestLoads) {
    FakeStorage storage;
    storage.items[kStoreRecordKey] =
        "{\"format\":1,\"entries\":[[\"MONEY\",\"int\",\"480\"],[\"BEST\",\"int\",\"lots\"]]}";
    LogCapture log;
    auto store = WebStore::Open(storage);
    EXPECT_EQ(store->GetInt("MONEY"), 480);
    EXPECT_FALSE(store->HasKey("BEST"));
    EXPECT_EQ(storage.items.at(kStoreKeptKey), "BEST\tint\tlots\n");
    EXPECT_TRUE(log.Has(log::Level::Error, kStoreKeptKey));
    store->SetInt("MONEY", 500);
    store.reset();
    // The same bad entry is planted again; the second open must notice that it is already kept and
    // not add a second line.
    storage.items[kStoreRecordKey] =
        "{\"format\":1,\"entries\":[[\"MONEY\",\"int\",\"500\"],[\"BEST\",\"int\",\"lots\"]]}";
    WebStore::Open(storage);
    EXPECT_EQ(storage.items.at(kStoreKeptKey), "BEST\tint\tlots\n");
}

// The entries could not be kept (storage full): the record is not rewritten without them.
TEST(WebStoreTest, UnusableEntriesThatCannotBeKeptLeaveTheRecordAlone) {
    FakeStorage storage;
    const std::string record =
        "{\"format\":1,\"entries\":[[\"MONEY\",\"int\",\"480\"],[\"BEST\",\"int\",\"lots\"]]}";
    storage.items[kStoreRecordKey] = record;
    storage.setsBeforeFull = 0;
    LogCapture log;
    auto store = WebStore::Open(storage);
    EXPECT_EQ(store->GetInt("MONEY"), 480);
    store->SetInt("MONEY", 500);
    // Writes are possible again, yet the record must stay untouched: it is still the only place
    // that holds the BEST entry.
    storage.setsBeforeFull = -1;
    store->SetInt("MONEY", 510);
    EXPECT_EQ(storage.items.at(kStoreRecordKey), record);
    ASSERT_TRUE(store->Trouble().has_value());
    EXPECT_EQ(store->Trouble()->kind, StoreTrouble::Kind::StorageRefused);
}

// A refused write is not the end of saving: once the browser takes a write again, the record
// holds every change made meanwhile, and the trouble is gone.
TEST(WebStoreTest, SavingResumesOnceTheBrowserTakesWritesAgain) {
    FakeStorage storage;
    auto store = WebStore::Open(storage);
    store->SetInt("MONEY", 1);
    storage.setsBeforeFull = 0;
    LogCapture log;
    store->SetInt("MONEY", 2);
    store->SetInt("MAXSCORE", 700);
    ASSERT_TRUE(store->Trouble().has_value());
    EXPECT_EQ(store->Trouble()->kind, StoreTrouble::Kind::StorageRefused);
    EXPECT_EQ(log.At(log::Level::Error).size(), 1u);
    storage.setsBeforeFull = -1;
    // One change is enough to catch up, because a save writes the whole record, including the
    // MONEY and MAXSCORE values refused earlier.
    store->SetInt("SCORE", 5);
    EXPECT_FALSE(store->Trouble().has_value());
    EXPECT_TRUE(store->Persistent());
    auto reloaded = WebStore::Open(storage);
    EXPECT_EQ(reloaded->GetInt("MONEY"), 2);
    EXPECT_EQ(reloaded->GetInt("MAXSCORE"), 700);
    EXPECT_EQ(reloaded->GetInt("SCORE"), 5);
}

}  // namespace
}  // namespace engine::web
