#include <limits>
#include <string>
#include <vector>

#include "tests/game/progress/progress_fixture.h"

namespace {

// A memory store that records what it was asked to keep aside.
class KeepingStore final : public engine::SettingsStore {
  public:
    bool Persistent() const override { return true; }
    bool KeepAside(std::string_view key) const override {
        kept.emplace_back(key);
        return true;
    }
    mutable std::vector<std::string> kept;

  protected:
    bool Commit(std::span<const engine::StoreChange>) override { return true; }
};

class StoredFormTest : public GameTest {
  protected:
    StoredFormTest() { UseStore(store); }
    KeepingStore store;
};

// A number stored in another form of the same number loads as that number, and the next save
// writes it back in its own form instead of a default.
TEST_F(StoredFormTest, ANumberInAnotherFormLoadsAsThatNumber) {
    store.SetFloat("MAXSCORE", 4321.0f);
    store.SetString("MONEY", "250");
    store.SetInt("DOWNSPEED", 3);
    store.SetInt("GAMEMODE", 1);
    GameDataManager& data = Start();
    EXPECT_EQ(data.MaxScore(), 4321);
    EXPECT_EQ(data.Money(), 250);
    EXPECT_FLOAT_EQ(data.DownSpeed(), 3.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(store.kept.empty());
    data.SaveDataForGameOver(0, 2, true);
    EXPECT_EQ(store.GetInt("MAXSCORE"), 4321);
    EXPECT_EQ(store.GetInt("MONEY"), 250);
}

// A value that is no number of its kind is kept aside before the save replaces it, with one
// logged error; the game starts with the default.
TEST_F(StoredFormTest, AValueThatIsNoNumberIsKeptBeforeADefaultReplacesIt) {
    const struct {
        const char* key;
        engine::Value value;
    } cases[] = {
        {"MONEY", std::string("lots")},
        {"MONEY", 2.5f},
        {"MONEY", std::numeric_limits<float>::quiet_NaN()},
        {"MONEY", 3e9f},
        {"MAXSCORE", std::string("")},
        {"DOWNVALUE", std::string("far")},
        {"USESKIN", 4.0f},
        {"MONEY", -40},
        {"MONEY", std::numeric_limits<int>::min()},
        {"BRICKCOUNT", -3},
    };
    for (const auto& c : cases) {
        store.DeleteAll();
        store.kept.clear();
        errors.clear();
        store.SetValue(c.key, c.value);
        GameDataManager& data = Start();
        EXPECT_EQ(store.kept, std::vector<std::string>{c.key}) << c.key;
        EXPECT_EQ(errors.size(), 1u) << c.key;
        EXPECT_EQ(data.Money(), 0);
    }
}

TEST_F(StoredFormTest, NegativeCoinsComeBackToZeroWithALoggedError) {
    store.SetInt("MONEY", std::numeric_limits<int>::min());
    GameDataManager& data = Start();
    EXPECT_EQ(data.Money(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("MONEY"), std::string::npos);
}

// A huge stored text is logged cut, with its full length.
TEST_F(StoredFormTest, ALoggedStoredTextIsCut) {
    const std::string huge(10'000'000, 'x');
    for (const char* key : {"USESKIN", "UNLOCKSKIN", "0", "BRICKNUMDIC"}) {
        store.DeleteAll();
        errors.clear();
        store.SetInt("BRICKCOUNT", 1);
        store.SetString(key, huge);
        Start();
        bool statesTheLength = false;
        for (const std::string& error : errors) {
            EXPECT_LT(error.size(), 600u) << key;
            statesTheLength = statesTheLength || error.find("10000000 bytes") != std::string::npos;
        }
        EXPECT_TRUE(statesTheLength) << key;
    }
}

}  // namespace
