/*
 * Checks how Assets finds and reads sprites, texts and clips in a folder on disk. The fixture
 * builds a new tree for each test, with good files, damaged pictures and real files just outside
 * the root, and deletes it afterwards. The tests open Assets on that root, ask for resources by
 * path without an extension, and compare what comes back and how many loads were counted. The last
 * test picks the root itself, with an environment variable set for its duration.
 */
#include "engine/assets/assets.h"
#include "tests/support/png_header.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {
namespace fs = std::filesystem;

using testing_support::PngHeader;

class AssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name give each test its own folder, so tests running at the same
        // time in separate processes do not delete each other's files.
        base = fs::temp_directory_path() /
               ("tumblorax-assets-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        root = base / "assets";
        Write(root / "UI/DAY/2.png", PngHeader(96, 100));
        Write(root / "UI/DAY/notes.png", "this is a text resource, not a picture");
        // A PNG keeps its width in bytes 16 to 19 and its height in 20 to 23, so twenty bytes stop
        // just before the height.
        Write(root / "UI/DAY/cut.png", PngHeader(4, 4).substr(0, 20));
        Write(root / "UI/DAY/zero.png", PngHeader(0, 7));
        Write(root / "UI/DAY/folder.png/inner.png", PngHeader(1, 1));
        Write(root / "Json/Level.json", R"({"Data":[]})");
        Write(root / "Sounds/merge_3.wav", "RIFF");
        // These two really exist beside the root, so a lookup that climbed out would find them and
        // fail the test.
        Write(base / "outside.png", PngHeader(8, 8));
        Write(base / "outside.json", "{}");
    }
    void TearDown() override { fs::remove_all(base); }

    static void Write(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are written before
        // a test reads the file.
        std::ofstream(file, std::ios::binary) << bytes;
    }

    fs::path base;
    fs::path root;
};

TEST_F(AssetsTest, SpriteSizeComesFromThePngHeader) {
    Assets assets(root);
    const auto sprite = assets.LoadSprite("UI/DAY/2");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width, 96);
    EXPECT_EQ(sprite->height, 100);
    EXPECT_EQ(sprite->resourcePath, "UI/DAY/2");
    EXPECT_EQ(fs::path(sprite->filePath), root / "UI/DAY/2.png");
    EXPECT_TRUE(sprite->rgba.empty());
}

TEST_F(AssetsTest, ASpriteInUseIsSharedAndOneLetGoIsLookedUpAgain) {
    Assets assets(root);
    auto first = assets.LoadSprite("UI/DAY/2");
    ASSERT_NE(first, nullptr);
    // This compares pointers: the second load must return the same object, yet it still counts as
    // a load.
    EXPECT_EQ(assets.LoadSprite("UI/DAY/2"), first);
    EXPECT_EQ(assets.LoadCounts().sprites, 2);
    first.reset();
    fs::remove(root / "UI/DAY/2.png");
    EXPECT_EQ(assets.LoadSprite("UI/DAY/2"), nullptr);  // the files, not a stale sprite
}

TEST_F(AssetsTest, FolderLetterCaseDoesNotMatter) {
    Assets assets(root);
    const auto sprite = assets.LoadSprite("ui/day/2");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(fs::path(sprite->filePath), root / "UI/DAY/2.png");
}

TEST_F(AssetsTest, SpritesThatAreNotThereAreNotFound) {
    Assets assets(root);
    const std::string outside = (base / "outside").string();
    const std::vector<std::string> paths{
        "UI/DAY/missing",    // no file
        "UI/NIGHT/2",        // no folder
        "UI/DAY/notes",      // a text file with a .png name
        "UI/DAY/cut",        // cut short before the size
        "UI/DAY/zero",       // zero width
        "UI/DAY/folder",     // a directory
        "Json/Level",        // a text resource
        "../outside",        // climbs out of the root to a real PNG
        "UI/../../outside",  // the same, further in
        outside,             // absolute path to a real PNG
        "",
    };
    for (const auto& path : paths) {
        EXPECT_EQ(assets.LoadSprite(path), nullptr) << path;
    }
    // Lookups that find nothing are counted too.
    EXPECT_EQ(assets.LoadCounts().sprites, static_cast<int>(paths.size()));
}

TEST_F(AssetsTest, TextsAndClips) {
    Assets assets(root);
    EXPECT_EQ(assets.LoadText("Json/Level"), R"({"Data":[]})");
    EXPECT_EQ(assets.LoadText("Json/Missing"), std::nullopt);
    EXPECT_EQ(assets.LoadText("../outside"), std::nullopt);
    EXPECT_EQ(assets.LoadText((base / "outside").string()), std::nullopt);
    EXPECT_EQ(assets.LoadText("Json/Level"), R"({"Data":[]})");  // read again, not cached

    EXPECT_EQ(assets.ClipPath("Sounds/merge_3"), (root / "Sounds/merge_3.wav").string());
    EXPECT_EQ(assets.ClipPath("Sounds/merge_9"), std::nullopt);

    // Five LoadText calls were made above, three of them without a result.
    EXPECT_EQ(assets.LoadCounts().texts, 5);
    EXPECT_EQ(assets.LoadCounts().clips, 2);
    EXPECT_EQ(assets.LoadCounts().sprites, 0);
}

class EnvironmentVariable {
  public:
    EnvironmentVariable(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name))
            previous_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvironmentVariable() {
        // An unset variable is told apart from an empty one, so it is unset again rather than left
        // empty.
        if (previous_) {
            ::setenv(name_, previous_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST_F(AssetsTest, RootComesFromTheOptionThenTheEnvironment) {
    const fs::path other = base / "other";
    fs::create_directories(other);
    EnvironmentVariable env("TUMBLORAX_ASSETS", other.string());
    EXPECT_EQ(FindAssetsRoot(root), root);
    // A given root that does not exist falls through to the variable.
    EXPECT_EQ(FindAssetsRoot(base / "no-such-folder"), other);
    EXPECT_EQ(FindAssetsRoot(), other);
}

}  // namespace
}  // namespace engine
