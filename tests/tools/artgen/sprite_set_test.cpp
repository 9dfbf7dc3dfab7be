// The generated sprite folders: names the game looks up, sizes, declared gaps and fallbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/tools/artgen/generated_assets.h"
#include "tools/artgen/asset_catalog.h"
#include "tools/artgen/asset_generator.h"

namespace artgen::test {
namespace {

namespace fs = std::filesystem;

// Checks one sprite's presence, size and content. A failed ASSERT here leaves only this helper, so
// the calling test goes on to its next sprite, and the trace tells which one failed.
void ExpectSprite(const fs::path& root, std::string_view folder, std::string_view name, int width,
                  int height) {
    SCOPED_TRACE(std::string(folder) + "/" + std::string(name));
    const std::optional<Image> image = LoadImage(SpritePath(root, folder, name));
    ASSERT_TRUE(image.has_value()) << "missing or unreadable";
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    size_t opaque = 0;
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
    for (size_t i = 3; i < image->rgba.size(); i += 4) {
        opaque += image->rgba[i] > 128 ? 1 : 0;
    }
    // More than a twentieth of the pixels must be over half opaque: a 128 by 128 picture has 16384
    // pixels, so at least 820 are needed.
    EXPECT_GT(opaque, image->rgba.size() / 4 / 20) << "picture is (almost) empty";
}

const SkinSprites* FindSkin(std::string_view name) {
    const auto found = std::find_if(kSkins.begin(), kSkins.end(),
                                    [&](const SkinSprites& s) { return s.name == name; });
    // Returns a pointer into the catalog's own table, or null for an unknown name, so callers must
    // check before using it.
    return found == kSkins.end() ? nullptr : &*found;
}

const SpriteSize* FindInterfaceSprite(std::string_view name) {
    const auto found = std::find_if(kInterfaceSprites.begin(), kInterfaceSprites.end(),
                                    [&](const SpriteSize& s) { return s.name == name; });
    return found == kInterfaceSprites.end() ? nullptr : &*found;
}

// Binary mode keeps the bytes as they are, and a file that cannot be opened yields an empty
// string, not an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GeneratedSprites, PathsTheGameLooksUpExist) {
    const fs::path& root = GeneratedAssets();
    // Folder names spelled exactly like the skin identifiers.
    for (const char* skin :
         {"DAY", "NIGHT", "NEON", "NOTEBOOK", "CoolSummer", "OuterSpace", "Wooden"}) {
        EXPECT_TRUE(fs::is_directory(root / "UI" / skin)) << skin;
    }
    for (const char* path :
         {"UI/DAY/2.png", "UI/DAY/8192.png", "UI/NEON/-1.png", "UI/Wooden/1024.png",
          "UI/NOTEBOOK/Coin.png", "UI/logo_English.png", "UI/logo_ChineseSimplified.png",
          "UI/logo_ChineseTraditional.png", "UI/Spark.png", "Sounds/hit.wav", "Sounds/coin.wav",
          "Sounds/merge_0.wav", "Sounds/merge_7.wav"}) {
        EXPECT_TRUE(fs::is_regular_file(root / path)) << path;
    }
}

TEST(GeneratedSprites, EverySkinHoldsItsSpritesExceptDeclaredGaps) {
    const fs::path& root = GeneratedAssets();
    for (const SkinSprites& skin : kSkins) {
        for (int value : kBrickValues) {
            ExpectSprite(root, skin.name, std::to_string(value), kBrickSize, kBrickSize);
        }
        ExpectSprite(root, skin.name, std::to_string(kOverLimitValue), kBrickSize, kBrickSize);
        for (const SpriteSize& sprite : kInterfaceSprites) {
            // The catalog is checked both ways: a declared gap must have no file in the skin's
            // folder, and every other interface sprite must be there in its listed size.
            if (IsGap(skin, sprite.name)) {
                EXPECT_FALSE(fs::exists(SpritePath(root, skin.name, sprite.name)))
                    << skin.name << " should leave " << sprite.name << " to " << skin.fallback;
            } else {
                ExpectSprite(root, skin.name, sprite.name, sprite.width, sprite.height);
            }
        }
    }
}

TEST(GeneratedSprites, DeclaredGapsAreFilledByTheFallbackSkin) {
    const fs::path& root = GeneratedAssets();
    int gaps = 0;
    for (const SkinSprites& skin : kSkins) {
        const SkinSprites* fallback = FindSkin(skin.fallback);
        // Must be an ASSERT, because the pointer is dereferenced below.
        ASSERT_NE(fallback, nullptr) << skin.name << " falls back to unknown " << skin.fallback;
        for (std::string_view gap : skin.gaps) {
            // Counted so that a catalog without gaps cannot pass with the checks in this loop left
            // unrun.
            ++gaps;
            const SpriteSize* sprite = FindInterfaceSprite(gap);
            ASSERT_NE(sprite, nullptr) << skin.name << " declares unknown gap " << gap;
            // The lookup goes one level only: the fallback itself must have the picture.
            EXPECT_FALSE(IsGap(*fallback, gap)) << skin.fallback << " lacks " << gap << " too";
            ExpectSprite(root, fallback->name, gap, sprite->width, sprite->height);
        }
    }
    EXPECT_GT(gaps, 0) << "no skin relies on its fallback, so the fallback lookup goes untested";
}

TEST(GeneratedSprites, LowerCaseFolderAliasesReachTheSameSprites) {
    const fs::path& root = GeneratedAssets();
    for (const auto& [alias, target] : kFolderAliases) {
        // One brick and one interface sprite stand for the whole folder.
        for (std::string_view name : {std::string_view("2"), std::string_view("Coin")}) {
            const std::string viaAlias = ReadBytes(SpritePath(root, alias, name));
            // Two missing files would both read as empty and compare equal, so the content is
            // checked for being there first.
            EXPECT_FALSE(viaAlias.empty()) << alias << "/" << name;
            EXPECT_EQ(viaAlias, ReadBytes(SpritePath(root, target, name))) << alias << "/" << name;
        }
    }
}

TEST(GeneratedSprites, EachLanguageHasItsOwnLogo) {
    const fs::path& root = GeneratedAssets();
    std::vector<std::string> logos;
    for (std::string_view language : kLanguageNames) {
        for (const SpriteSize& sprite : kLocalizedSprites) {
            const std::string name = std::string(sprite.name) + "_" + std::string(language);
            // The empty folder name puts the file directly under UI, as in UI/logo_English.png.
            ExpectSprite(root, "", name, sprite.width, sprite.height);
            logos.push_back(ReadBytes(SpritePath(root, "", name)));
        }
    }
    for (size_t i = 0; i < logos.size(); ++i) {
        // Every pair of files is compared byte by byte, so a logo merely copied from another
        // language is caught.
        for (size_t j = i + 1; j < logos.size(); ++j) {
            EXPECT_NE(logos[i], logos[j]) << "logos " << i << " and " << j << " are identical";
        }
    }
}

TEST(Generator, RerunRemovesPicturesThatBecameGaps) {
    // Uses a folder of its own, because planting a stale file in the shared output would disturb
    // the other tests.
    const fs::path out = ScratchDir("rerun");
    // Takes the first skin that declares a gap. The result is dereferenced at once, so the catalog
    // must hold such a skin; DeclaredGapsAreFilledByTheFallbackSkin checks that gaps exist.
    const SkinSprites& skin = *std::find_if(kSkins.begin(), kSkins.end(),
                                            [](const SkinSprites& s) { return !s.gaps.empty(); });
    const fs::path stale = SpritePath(out, skin.name, skin.gaps.front());
    // Opening a file for writing does not create its folders, so they are made first.
    fs::create_directories(stale.parent_path());
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // generator starts.
    std::ofstream(stale) << "left over from an older run";
    const GeneratorReport report = GenerateAssets({out, ARTGEN_TEST_FONT});
    EXPECT_TRUE(report.Ok());
    EXPECT_FALSE(fs::exists(stale));
    // Shows that the run wrote the skin's pictures again and did not merely delete the folder.
    EXPECT_TRUE(fs::exists(SpritePath(out, skin.name, "2")));
}

TEST(Generator, MissingFontIsReportedAndWritesNothing) {
    const fs::path out = ScratchDir("nofont");
    const GeneratorReport report = GenerateAssets({out, "/nonexistent/font.ttc"});
    // An ASSERT, so that a run counted as successful stops here, before front() is called on a
    // list that could be empty.
    ASSERT_FALSE(report.Ok());
    EXPECT_NE(report.errors.front().find("/nonexistent/font.ttc"), std::string::npos);
    EXPECT_EQ(report.sprites, 0);
    // The missing font has to be noticed before the sprite folders are made, since even an empty
    // UI folder fails this check.
    EXPECT_FALSE(fs::exists(out / "UI"));
}

}  // namespace
}  // namespace artgen::test
