#include <gtest/gtest.h>

#include "engine/assets/asset_catalog.h"
#include "engine/assets/assets.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using testing_support::LogCapture;

constexpr const char* kHeading = "tumblorax asset index 1\n";

// A text entry as the page's index lists it: its byte count, its path, the text, a line break.
std::string Text(const std::string& path, const std::string& text) {
    return "text\t" + std::to_string(text.size()) + "\t" + path + "\n" + text + "\n";
}

std::string Index(const std::string& extra = "") {
    return kHeading + Text("Json/Level.json", "{\"Data\": [1]}\n\ttwo lines") +
           "picture\t105\t52\tUI/DAY/2.png\n" + "clip\tSounds/coin.wav\n" + "link\tUI/day\tDAY\n" +
           extra;
}

Assets CatalogAssets(const std::string& index) {
    auto catalog = AssetCatalog::Read(index);
    EXPECT_TRUE(catalog);
    return Assets(std::move(*catalog));
}

TEST(AssetCatalogTest, ServesTextsPicturesAndClipsAsTheFolderDoes) {
    Assets assets = CatalogAssets(Index());
    EXPECT_TRUE(assets.Root().empty());
    EXPECT_EQ(assets.LoadText("Json/Level"), "{\"Data\": [1]}\n\ttwo lines");
    const auto sprite = assets.LoadSprite("UI/DAY/2");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->resourcePath, "UI/DAY/2");
    EXPECT_EQ(sprite->filePath, "UI/DAY/2.png");  // the page-relative address
    EXPECT_EQ(sprite->width, 105);
    EXPECT_EQ(sprite->height, 52);
    EXPECT_EQ(assets.ClipPath("Sounds/coin"), "Sounds/coin.wav");
    EXPECT_EQ(assets.LoadCounts().sprites, 1);
}

TEST(AssetCatalogTest, FindsByLetterCaseAndThroughFolderLinks) {
    // The link names a folder that differs in more than letter case, so only the link finds it.
    Assets assets = CatalogAssets(Index("link\tUI/night\tDAY\n"));
    for (const char* path : {"UI/DAY/2", "ui/day/2", "UI/day/2", "UI/night/2", "UI/NIGHT/2"}) {
        const auto sprite = assets.LoadSprite(path);
        ASSERT_TRUE(sprite) << path;
        EXPECT_EQ(sprite->filePath, "UI/DAY/2.png") << path;
    }
    EXPECT_EQ(assets.LoadText("json/LEVEL"), assets.LoadText("Json/Level"));
}

TEST(AssetCatalogTest, WhatIsNotListedAsItsKindIsNotFound) {
    Assets assets = CatalogAssets(Index());
    EXPECT_FALSE(assets.LoadSprite("UI/DAY/4"));
    EXPECT_FALSE(assets.LoadSprite("Json/Level"));  // a text is no picture
    EXPECT_FALSE(assets.LoadText("Sounds/coin"));
    EXPECT_FALSE(assets.ClipPath("UI/DAY/2"));
    EXPECT_FALSE(assets.LoadSprite("../UI/DAY/2"));
    EXPECT_FALSE(assets.LoadSprite("/UI/DAY/2"));
    EXPECT_FALSE(assets.LoadText(""));
}

TEST(AssetCatalogTest, LinksThatNameEachOtherEnd) {
    Assets assets = CatalogAssets(Index("link\tUI/a\tb\nlink\tUI/b\ta\n"));
    EXPECT_FALSE(assets.LoadSprite("UI/a/2"));
}

TEST(AssetCatalogTest, MalformedEntriesAreSkippedWithAnError) {
    LogCapture log;
    Assets assets = CatalogAssets(
        Index(Text("../escape.json", "x") + Text("/abs.json", "x") +
              "picture\t0\t5\tUI/zero.png\n" + "picture\twide\t5\tUI/word.png\n" +
              "sound\tSounds/x.wav\n" + "link\tUI/up\t../..\n" + "clip\tSounds/after.wav\n"));
    EXPECT_TRUE(log.Has(log::Level::Error, "malformed"));
    EXPECT_FALSE(assets.LoadText("../escape"));
    EXPECT_FALSE(assets.LoadSprite("UI/zero"));
    EXPECT_FALSE(assets.LoadSprite("UI/word"));
    EXPECT_FALSE(assets.LoadSprite("UI/up/2"));
    EXPECT_TRUE(assets.ClipPath("Sounds/after"));  // entries after bad ones still count
    EXPECT_TRUE(assets.LoadSprite("UI/DAY/2"));
}

TEST(AssetCatalogTest, ABrokenIndexGivesNoCatalog) {
    const std::string cut = Index();
    const std::string cases[] = {
        "",
        "{\"texts\": []}",                                       // another format
        kHeading,                                                // lists nothing
        std::string(kHeading) + "text\t900\tJson/A.json\n{}\n",  // a text cut short
        std::string(kHeading) + "text\t2\tJson/A.json\n{}",      // no line break after the text
    };
    for (const std::string& index : cases) {
        LogCapture log;
        EXPECT_FALSE(AssetCatalog::Read(index)) << index;
        EXPECT_TRUE(log.Has(log::Level::Error, "Asset index")) << index;
    }
    // A text cut short ends the index there: what came before it is kept.
    LogCapture log;
    auto catalog =
        AssetCatalog::Read(cut + "text\t900\tJson/B.json\n{}\n" + "clip\tSounds/z.wav\n");
    ASSERT_TRUE(catalog);
    EXPECT_TRUE(catalog->Find("Sounds/coin.wav"));
    EXPECT_FALSE(catalog->Find("Sounds/z.wav"));
}

}  // namespace
}  // namespace engine
