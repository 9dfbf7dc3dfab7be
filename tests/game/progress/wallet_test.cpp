/*
 * Checks how coins and skins pass between a GameDataManager and the key-value store behind it. The
 * tests plant values in memory before Start(), drive purchases and round endings, then save and
 * read the raw keys. A second Start() on the same memory stands for a restart that has to rebuild
 * ownership and the skin in use from those keys.
 */
#include <climits>

#include "tests/game/progress/progress_fixture.h"

namespace {

using WalletTest = GameTest;

TEST_F(WalletTest, FreshInstallOwnsTheFreeSkinOnly) {
    GameDataManager& data = Start();
    EXPECT_TRUE(data.SkinState(SkinType::NOTEBOOK));
    EXPECT_FALSE(data.SkinState(SkinType::DAY));
    data.SaveDataForGameOver(0, 2, true);
    // Ownership is written as a colon and the skin's number, so :4 is NOTEBOOK alone, whereas
    // USESKIN holds the skin's name.
    EXPECT_EQ(memory.GetString("UNLOCKSKIN"), ":4");
    EXPECT_EQ(memory.GetString("USESKIN"), "NOTEBOOK");
}

TEST_F(WalletTest, OwnershipIsStoredInCatalogueOrder) {
    memory.SetInt("MONEY", 1000);
    GameDataManager& data = Start();
    EXPECT_TRUE(data.UnlockSkin(SkinType::Wooden, 600));
    EXPECT_TRUE(data.UnlockSkin(SkinType::DAY, 100));
    data.SaveDataForGameOver(0, 2, true);
    // Wooden (7) is bought before DAY (1), yet DAY is written first because the list follows the
    // catalogue, not the purchases. The wallet falls from 1000 by 600 and 100 to 300.
    EXPECT_EQ(memory.GetString("UNLOCKSKIN"), ":4:1:7");
    EXPECT_EQ(memory.GetInt("MONEY"), 300);

    GameDataManager& restarted = Start();
    EXPECT_TRUE(restarted.SkinState(SkinType::Wooden));
    EXPECT_TRUE(restarted.SkinState(SkinType::DAY));
    EXPECT_FALSE(restarted.SkinState(SkinType::NIGHT));
}

TEST_F(WalletTest, BuyingNeedsTheCoinsAndAnUnownedCatalogueSkin) {
    memory.SetInt("MONEY", 300);
    GameDataManager& data = Start();
    EXPECT_FALSE(data.UnlockSkin(SkinType::NEON, 301));  // too few coins
    EXPECT_EQ(data.Money(), 300);
    EXPECT_TRUE(data.UnlockSkin(SkinType::NEON, 300));  // exactly the price
    EXPECT_EQ(data.Money(), 0);
    data.AddMoney(500);
    EXPECT_FALSE(data.UnlockSkin(SkinType::NEON, 300));  // owned already
    EXPECT_FALSE(data.UnlockSkin(SkinType::unkown, 0));  // not in the catalogue
    EXPECT_EQ(data.Money(), 500);
}

TEST_F(WalletTest, UnknownSkinsInTheStoredListAreIgnored) {
    memory.SetString("UNLOCKSKIN", ":3:9");
    GameDataManager& data = Start();
    EXPECT_TRUE(data.SkinState(SkinType::NEON));
    data.SaveDataForGameOver(0, 2, true);
    // Number 9 matches no skin and is dropped, while NOTEBOOK, absent from the stored list, is
    // added back: :3:9 becomes :4:3.
    EXPECT_EQ(memory.GetString("UNLOCKSKIN"), ":4:3");
    EXPECT_TRUE(errors.empty());
}

TEST_F(WalletTest, SkinInUseNeedsOwnershipAndSurvivesARestart) {
    GameDataManager& data = Start();
    EXPECT_FALSE(data.UseSkin(SkinType::NIGHT));
    EXPECT_EQ(data.UseSkinType(), SkinType::NOTEBOOK);
    data.AddMoney(200);
    ASSERT_TRUE(data.UnlockSkin(SkinType::NIGHT, 200));
    EXPECT_TRUE(data.UseSkin(SkinType::NIGHT));
    data.SaveDataForGameOver(0, 2, true);
    EXPECT_EQ(memory.GetString("USESKIN"), "NIGHT");
    EXPECT_EQ(Start().UseSkinType(), SkinType::NIGHT);
}

TEST_F(WalletTest, BuyHints) {
    GameDataManager& data = Start();
    EXPECT_FALSE(data.MeetBuyCondition());
    data.AddMoney(100);
    EXPECT_TRUE(data.MeetBuyCondition());
    EXPECT_TRUE(data.SkinMeetBuyCondition(SkinType::DAY));
    EXPECT_FALSE(data.SkinMeetBuyCondition(SkinType::NIGHT));
    EXPECT_FALSE(data.SkinMeetBuyCondition(SkinType::NOTEBOOK));  // owned, however rich

    data.addmoney();
    // NOTEBOOK is owned already, so trying to buy it again costs nothing. The other skins cost
    // 2100 together, and the 4000 coins left raise no hint because nothing remains to buy.
    for (const auto& info : ConfigeManager::Instance()->Config()) {
        data.UnlockSkin(info->Type(), info->Price());
    }
    EXPECT_FALSE(data.MeetBuyCondition());
    EXPECT_FALSE(data.SkinMeetBuyCondition(SkinType::DAY));
    EXPECT_EQ(data.Money(), 6100 - 2100);
}

TEST_F(WalletTest, RoundCoinsAreKeptAndTheRoundCountResets) {
    GameDataManager& data = Start();
    data.CollectMoney();
    data.CollectMoney();
    // The board counts its round's coins and hands them over with the round.
    board.snapshot.roundCoins = 2;
    // The board's 2 stands for the two coins collected above, so the count stays 2 and does not
    // become 4.
    data.TakeBoard(board.snapshot);
    data.SaveDataForAppPause(40, false);
    EXPECT_EQ(data.GetMoney(), 2);
    EXPECT_EQ(memory.GetInt("GETMONEY"), 2);
    data.SaveDataForGameOver(40, 2, false);
    EXPECT_EQ(data.Money(), 2);
    EXPECT_EQ(memory.GetInt("MONEY"), 2);
    EXPECT_EQ(memory.GetInt("GETMONEY", -1), 0);
}

TEST_F(WalletTest, DoublingAddsTheEndedRoundsCoins) {
    GameDataManager& data = Start();
    data.AddMoney(10);
    data.TakeRoundResult({.score = 300, .coins = 7, .tally = {}});
    data.DoubleMoney();
    // The recorded 7 coins are added to the wallet once, 10 + 7 = 17, while the result itself goes
    // from 7 to 14.
    EXPECT_EQ(data.Money(), 17);
    EXPECT_EQ(data.LastRoundResult().coins, 14);
    EXPECT_EQ(data.GetMoney(), 0);
}

TEST_F(WalletTest, DuplicateCatalogueEntriesOwnOnce) {
    auto catalogue = TestCatalogue();
    auto second = std::make_shared<SkinInfo>(*catalogue[1]);  // DAY again, free this time
    // The entry is a copy, so the first DAY keeps its price. The free duplicate must neither add
    // an eighth state nor make DAY owned.
    second->m_Price = 0;
    catalogue.push_back(second);
    GameDataManager& data = Start(catalogue);
    EXPECT_EQ(data.m_SkinListState.size(), 7u);
    EXPECT_FALSE(data.SkinState(SkinType::DAY));
}

}  // namespace

namespace {

using CounterEdgeTest = GameTest;

// A store left with counters at the top of int must not wrap them negative on the next save.
TEST_F(CounterEdgeTest, CountersAndWalletAtTheTopOfIntStayThere) {
    memory.SetInt("MONEY", INT_MAX);
    memory.SetInt("NORMALMAXGAMETIMES", INT_MAX);
    memory.SetInt("GRADETIMERNEW", INT_MAX);
    GameDataManager& data = Start();
    data.CollectMoney();
    // Signed overflow is undefined in C++, so INT_MAX + 25 has to be capped before the sum is
    // formed.
    data.AddMoney(25);
    data.SaveDataForGameOver(100, 2, false);
    EXPECT_EQ(data.Money(), INT_MAX);
    EXPECT_EQ(memory.GetInt("MONEY"), INT_MAX);
    EXPECT_EQ(memory.GetInt("NORMALMAXGAMETIMES"), INT_MAX);
    EXPECT_EQ(memory.GetInt("GRADETIMERNEW"), INT_MAX);
}

}  // namespace
