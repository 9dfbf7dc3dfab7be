/*
 * Mounts a JSON asset index under a temporary root, then asks Assets and AssetUrl what it made
 * available. Mounting comes first, since Assets is built on the same root and looks names up
 * there. The later tests feed in bad entries and a broken index to tell a partial mount from a
 * refused one.
 */
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/backend/web/asset_index.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_path.h"

namespace engine::web {
namespace {

using testing_support::LogCapture;
using testing_support::TempPath;

// Base64 of a PNG's head: signature, a 105 x 52 RGBA header chunk, then the image data chunk's
// length and type.
constexpr const char* kPngHead = "iVBORw0KGgoAAAANSUhEUgAAAGkAAAA0CAYAAACJkhYTAAAAAElEQVQ=";

// The extra text is spliced in before the closing brace, so it must start with a comma to keep the
// JSON valid.
std::string Index(const std::string& extra = "") {
    return R"({"texts": [["Json/Level.json", "{\"Data\": [1]}"]],
               "heads": [["UI/DAY/2.png", ")" +
           std::string(kPngHead) + R"("]],
               "clips": [["Sounds/coin.wav", ""]],
               "links": [["UI/day", "DAY"]])" +
           extra + "}";
}

TEST(AssetIndexTest, TheMountedIndexServesAssetsAsTheDesktopFilesDo) {
    TempPath root("assets");
    ASSERT_TRUE(MountAssetIndex(Index(), root.Path()));
    Assets assets(root.Path());
    EXPECT_EQ(assets.LoadText("Json/Level"), "{\"Data\": [1]}");
    const auto sprite = assets.LoadSprite("UI/DAY/2");
    ASSERT_TRUE(sprite);
    // The size can only come from the header chunk, because the index carries no pixel data.
    EXPECT_EQ(sprite->width, 105);
    EXPECT_EQ(sprite->height, 52);
    EXPECT_TRUE(assets.ClipPath("Sounds/coin"));
    EXPECT_FALSE(assets.LoadSprite("UI/DAY/4"));
}

TEST(AssetIndexTest, AFallbackFolderFetchesItsRealFoldersFiles) {
    TempPath root("assets");
    ASSERT_TRUE(MountAssetIndex(Index(), root.Path()));
    Assets assets(root.Path());
    // The link maps UI/day to DAY, yet the URL must name the real folder, UI/DAY.
    const auto viaLink = assets.LoadSprite("UI/day/2");
    ASSERT_TRUE(viaLink);
    EXPECT_EQ(AssetUrl(viaLink->filePath, root.Path()), "UI/DAY/2.png");
    EXPECT_EQ(AssetUrl(*assets.ClipPath("Sounds/coin"), root.Path()), "Sounds/coin.wav");
}

TEST(AssetIndexTest, EntriesOutsideTheRootOrMalformedAreSkippedWithAnError) {
    TempPath root("assets");
    LogCapture log;
    ASSERT_TRUE(MountAssetIndex(
        Index(R"(, "texts": [["../escape.json", "x"], ["/abs.json", "x"], ["Json/A.json"]])"),
        root.Path()));
    // This is where "../escape.json" would land if joined to the root unchecked.
    EXPECT_FALSE(std::filesystem::exists(root.Path().parent_path() / "escape.json"));
    EXPECT_TRUE(log.Has(log::Level::Error, "malformed"));
}

TEST(AssetIndexTest, ABrokenIndexMountsNothing) {
    TempPath root("assets");
    LogCapture log;
    EXPECT_FALSE(MountAssetIndex("{\"texts\": [", root.Path()));
    // Well-formed JSON without the expected sections is refused just like truncated text.
    EXPECT_FALSE(MountAssetIndex("{}", root.Path()));
}

}  // namespace
}  // namespace engine::web
