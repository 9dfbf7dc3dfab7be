/*
 * Checks how sprites are found for the skin in use: first among that skin's own files, then among
 * those of the fallback skin its catalogue entry names. The tests start the game with a small
 * catalogue, ask the manager for sprites, and judge the outcome by the resource path, the number
 * of sprite loads and the errors collected by the fixture. The load count tells a cached answer
 * from a fresh lookup. The last two tests read the catalogue from a JSON table instead, one
 * written on the spot and one packaged with the game.
 */
#include <set>

#include "game/skins/SkinCatalogue.h"
#include "tests/game/progress/progress_fixture.h"
#include "tests/support/png_header.h"

namespace {

using testing_support::PngHeader;

// One catalogue entry per skin with the given fallback.
std::shared_ptr<SkinInfo> Entry(SkinType type, SkinType defType, int price = 0) {
    // Only these three fields are set; tests that need a store texture or colour go through the
    // JSON table instead.
    auto info = std::make_shared<SkinInfo>();
    info->m_Type = type;
    info->m_DefType = defType;
    info->m_Price = price;
    return info;
}

// The files are uneven on purpose: NEON has its own 4 and home but no 2 or pause, so those two can
// only come from DAY. No 8 or 16 exists in either folder, which gives the tests numbers that are
// sure to miss.
class ConfigeManagerTest : public GameTest {
  protected:
    ConfigeManagerTest() {
        WriteAsset("UI/DAY/2.png", PngHeader(101, 101));
        WriteAsset("UI/DAY/4.png", PngHeader(101, 101));
        WriteAsset("UI/DAY/pause.png", PngHeader(60, 60));
        WriteAsset("UI/NEON/4.png", PngHeader(120, 120));
        WriteAsset("UI/NEON/home.png", PngHeader(60, 60));
        WriteAsset("UI/NEON/readme.png", "no picture");
    }

    // Catalogue NOTEBOOK (free), NEON falling back to DAY, DAY falling back to itself; the skin
    // in use set by hand, as a purchase would.
    ConfigeManager& StartWith(SkinType inUse, std::vector<std::shared_ptr<SkinInfo>> catalogue = {
                                                  Entry(SkinType::NOTEBOOK, SkinType::DAY),
                                                  Entry(SkinType::NEON, SkinType::DAY),
                                                  Entry(SkinType::DAY, SkinType::DAY)}) {
        // The skin is set after Start has returned, directly on the field, so ownership plays no
        // part: a test can use NEON while SkinState still reports it as not owned.
        Start(std::move(catalogue)).m_UseSkinType = inUse;
        return *ConfigeManager::Instance();
    }

    // A running total that also counts attempts at files that do not exist. Tests therefore take
    // it before a step and compare the difference.
    int SpriteLoads() const { return assets()->LoadCounts().sprites; }
};

TEST_F(ConfigeManagerTest, NumberSpriteFallsBackAndIsCachedInTheCurrentSkin) {
    ConfigeManager& config = StartWith(SkinType::NEON);
    const SpritePtr two = config.GetValueIcon(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->resourcePath, "UI/DAY/2");
    // The picture borrowed from DAY is stored in the entry of the skin in use. DAY's own entry
    // stays empty, so a borrowed sprite never shows up as a lookup made for DAY.
    EXPECT_EQ(config.m_ConfigDic.at(SkinType::NEON)->GetValueIcon(2), two);
    EXPECT_EQ(config.m_ConfigDic.at(SkinType::DAY)->GetValueIcon(2), nullptr);

    const SpritePtr four = config.GetValueIcon(4);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->resourcePath, "UI/NEON/4");

    const int loads = SpriteLoads();
    EXPECT_EQ(config.GetValueIcon(2), two);
    EXPECT_EQ(config.GetValueIcon(4), four);
    EXPECT_EQ(SpriteLoads(), loads);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ConfigeManagerTest, SwitchingSkinsBackAndForthLoadsNothingTwice) {
    ConfigeManager& config = StartWith(SkinType::NEON);
    GameDataManager& data = *GameDataManager::Instance();
    config.GetValueIcon(4);
    data.m_UseSkinType = SkinType::DAY;
    const SpritePtr dayFour = config.GetValueIcon(4);
    ASSERT_NE(dayFour, nullptr);
    EXPECT_EQ(dayFour->resourcePath, "UI/DAY/4");

    // Taken once both skins have loaded their 4, so the three switches below must be answered
    // entirely from the two entries' caches.
    const int loads = SpriteLoads();
    for (SkinType skin : {SkinType::NEON, SkinType::DAY, SkinType::NEON}) {
        data.m_UseSkinType = skin;
        config.GetValueIcon(4);
    }
    EXPECT_EQ(SpriteLoads(), loads);
    data.m_UseSkinType = SkinType::NEON;
    EXPECT_EQ(config.GetValueIcon(4)->resourcePath, "UI/NEON/4");
}

TEST_F(ConfigeManagerTest, MissingNumberSpriteIsReportedAndTriedAgain) {
    ConfigeManager& config = StartWith(SkinType::NEON);
    EXPECT_EQ(config.GetValueIcon(8), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "ConfigeManager.GetValueIcon error DefType have not icon of num being8");

    // A failed number lookup is not remembered: once the file appears, the next call finds it.
    // Named sprites behave differently, as their misses are cached.
    WriteAsset("UI/DAY/8.png", PngHeader(101, 101));
    EXPECT_NE(config.GetValueIcon(8), nullptr);
}

TEST_F(ConfigeManagerTest, SkinThatFallsBackToItselfLooksTwiceThenReports) {
    ConfigeManager& config = StartWith(SkinType::DAY);
    const int loads = SpriteLoads();
    EXPECT_EQ(config.GetValueIcon(16), nullptr);
    // DAY is its own fallback, so the same path is tried twice, yet the miss is reported once.
    EXPECT_EQ(SpriteLoads(), loads + 2);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ConfigeManagerTest, SkinMissingFromTheCatalogue) {
    ConfigeManager& config = StartWith(SkinType::Wooden);
    EXPECT_EQ(config.GetValueIcon(2), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "ConfigeManager.GetValueIcon error unkown type: Wooden");
    // Unlike the number lookup, the lookup by name gives null without a report, so the error count
    // stays at 1.
    EXPECT_EQ(config.GetSpriteByName("pause"), nullptr);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ConfigeManagerTest, NamedSpritesFallBackAndMissingNamesAreCached) {
    ConfigeManager& config = StartWith(SkinType::NEON);
    EXPECT_EQ(config.GetSpriteByName("home")->resourcePath, "UI/NEON/home");
    EXPECT_EQ(config.GetSpriteByName("pause")->resourcePath, "UI/DAY/pause");
    EXPECT_EQ(config.GetSpriteByName("readme"), nullptr);  // a file, but no picture

    const int loads = SpriteLoads();
    EXPECT_EQ(config.GetSpriteByName("missing"), nullptr);
    // One attempt in NEON and one in DAY. The null result is then kept, so asking again adds no
    // load, and a missing name reports no error.
    EXPECT_EQ(SpriteLoads(), loads + 2);
    EXPECT_EQ(config.GetSpriteByName("missing"), nullptr);
    EXPECT_EQ(config.GetSpriteByName("pause")->resourcePath, "UI/DAY/pause");
    EXPECT_EQ(SpriteLoads(), loads + 2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ConfigeManagerTest, FirstEntryOfASkinWinsAndInitAddsNothingNew) {
    auto first = Entry(SkinType::NEON, SkinType::DAY, 300);
    auto second = Entry(SkinType::NEON, SkinType::NEON, 5);
    ConfigeManager& config =
        StartWith(SkinType::NEON, {Entry(SkinType::NOTEBOOK, SkinType::DAY), first, second});
    // The list keeps all three entries, while the dictionary holds one per skin type: NOTEBOOK and
    // the first NEON. DAY has no entry here, yet its files still serve as NEON's fallback.
    EXPECT_EQ(config.Config().size(), 3u);
    EXPECT_EQ(config.m_ConfigDic.size(), 2u);
    EXPECT_EQ(config.m_ConfigDic.at(SkinType::NEON), first);
    EXPECT_EQ(config.GetValueIcon(2)->resourcePath, "UI/DAY/2");  // the first entry's fallback

    // A repeated Init must not replace an entry already in the dictionary, or the later NEON with
    // price 5 would take over.
    config.Init();
    EXPECT_EQ(config.m_ConfigDic.size(), 2u);
    EXPECT_EQ(config.m_ConfigDic.at(SkinType::NEON), first);
}

TEST_F(ConfigeManagerTest, CatalogueTableIsLoadedWhenTheSceneConfiguresNone) {
    WriteAsset("UI/NEON/StoreCard.png", PngHeader(300, 400));
    WriteAsset("Json/SkinCatalogue.json", R"({"Data": [
        {"m_Type": "NOTEBOOK", "m_DefType": "DAY", "m_Price": 0, "m_hexcolor": "#333333"},
        {"m_Type": "Lava", "m_DefType": "DAY", "m_Price": 10},
        {"m_Type": "NEON", "m_DefType": "Nowhere", "m_Price": 900,
         "m_StoreTexture": "StoreCard", "m_StoreUseIcon": "UseIcon", "m_hexcolor": "#00FFEE"}
    ]})");
    // The empty list makes the manager read the table written above.
    ConfigeManager& config = StartWith(SkinType::NEON, {});
    // The Lava row is dropped because its type is unknown, so three rows leave two entries and
    // NEON moves up to index 1.
    ASSERT_EQ(config.Config().size(), 2u);
    const SkinInfo& neon = *config.Config()[1];
    EXPECT_EQ(neon.Type(), SkinType::NEON);
    // The unknown fallback "Nowhere" does not cost the row; the skin falls back to itself.
    EXPECT_EQ(neon.DefType(), SkinType::NEON);
    EXPECT_EQ(neon.Price(), 900);
    EXPECT_EQ(neon.Hexcolor(), "#00FFEE");
    ASSERT_NE(neon.StorTexture(), nullptr);
    EXPECT_EQ(neon.StorTexture()->width, 300);
    // No UseIcon file was written. The missing picture gives null and is not among the two errors
    // counted below.
    EXPECT_EQ(neon.StoreUseIcon(), nullptr);
    EXPECT_EQ(errors.size(), 2u);  // the unknown skin and the unknown fallback
    EXPECT_TRUE(GameDataManager::Instance()->SkinState(SkinType::NOTEBOOK));
    EXPECT_FALSE(GameDataManager::Instance()->SkinState(SkinType::NEON));
}

TEST_F(ConfigeManagerTest, PackagedCatalogueHasTheSevenSkinsWithNotebookFree) {
    const auto root = engine::FindAssetsRoot(TUMBLORAX_SOURCE_ASSETS);
    ASSERT_TRUE(root);
    engine::Assets packaged(*root);
    // A copy of the current context with only the assets swapped, so the loader reads the packaged
    // table while errors still reach the fixture.
    engine::Context context = engine::Current();
    context.assets = &packaged;
    engine::Context* previous = engine::SetCurrent(&context);
    const auto catalogue = LoadSkinCatalogue();
    // Restored before the first assertion that can leave the test early; otherwise the current
    // context would go on pointing at locals that are gone.
    engine::SetCurrent(previous);

    ASSERT_EQ(catalogue.size(), 7u);
    std::set<SkinType> skins;
    for (const auto& info : catalogue) {
        skins.insert(info->Type());
        // Comparing the two conditions checks both directions: NOTEBOOK costs nothing and no other
        // skin is free.
        EXPECT_EQ(info->Price() == 0, info->Type() == SkinType::NOTEBOOK);
        EXPECT_FALSE(info->Hexcolor().empty());
    }
    // As many distinct types as entries, so no skin is listed twice.
    EXPECT_EQ(skins.size(), 7u);
    EXPECT_FALSE(skins.contains(SkinType::unkown));
    EXPECT_TRUE(errors.empty());
}

}  // namespace
