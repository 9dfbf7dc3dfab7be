/*
 * Checks how skins reach the screen: the colour table loaded from JSON, the component that swaps
 * listed images per skin, and the one that repaints every picture below it. Table tests read
 * either the source assets or a small JSON file written for the test. Sprite tests tell pictures
 * apart by pointer when the sprites are built in memory, and by width when they are loaded from
 * PNG headers of differing sizes. Errors gathered by the fixture are checked as part of the
 * result.
 */
#include <string>

#include "engine/scene/image.h"
#include "game/skins/ColorData.h"
#include "game/unreached/Reskin.h"
#include "game/unreached/SkinComponent.h"
#include "tests/game/progress/progress_fixture.h"
#include "tests/support/png_header.h"

namespace {

using testing_support::PngHeader;

// Only the path is filled in, with no file behind it. Each call makes a new object, so comparing
// pointers shows exactly which sprite an image holds.
SpritePtr FakeSprite(const std::string& resourcePath) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->resourcePath = resourcePath;
    return sprite;
}

// ---- The packaged colour table.

class ColorTableTest : public GameTest {};

TEST_F(ColorTableTest, PackagedTableHasARowOfValidColoursForEverySkin) {
    auto assets = std::make_unique<engine::Assets>(TUMBLORAX_SOURCE_ASSETS);
    engine::Current().assets = assets.get();
    const auto colorMap = LoadColorMap();
    // The service holds a raw pointer to this local object, so it is cleared before the object is
    // destroyed at the end of the test.
    engine::Current().assets = nullptr;
    for (const char* skin :
         {"DAY", "NIGHT", "NEON", "NOTEBOOK", "CoolSummer", "OuterSpace", "Wooden"}) {
        // Must stop the test on a missing row, because at() below would throw.
        ASSERT_TRUE(colorMap.contains(skin)) << skin;
        EXPECT_EQ(colorMap.at(skin).Key, skin);
        EXPECT_FALSE(colorMap.at(skin).WatchAdFree.empty()) << skin;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ColorTableTest, RepeatedKeyKeepsTheFirstRowAndMissingTableIsEmpty) {
    WriteAsset(
        "Json/ColorData.json",
        R"({"Data": [{"Key": "NEON", "Tips": "#111111"}, {"Key": "NEON", "Tips": "#222"}]})");
    const auto colorMap = LoadColorMap();
    ASSERT_EQ(colorMap.size(), 1u);
    EXPECT_EQ(colorMap.at("NEON").Tips, "#111111");
    EXPECT_EQ(errors, (std::vector<std::string>{"ColorData: repeated key NEON"}));

    // Emptied so that the last check sees only what loading the missing table reports, not the
    // repeated key.
    errors.clear();
    std::filesystem::remove(assets()->Root() / "Json/ColorData.json");
    EXPECT_TRUE(LoadColorMap().empty());
    EXPECT_FALSE(errors.empty());
}

// ---- SkinComponent: per-skin sprites of listed images.

class SkinComponentTest : public GameTest {
  protected:
    // The member initialisers below have already run here, so the sprites exist. NIGHT is listed
    // twice on purpose, and Init is called only once the list is complete.
    SkinComponentTest() {
        engine::SceneObject& object = scene().CreateObject("Card");
        image = &object.AddComponent<engine::Image>();
        image->sprite = original;
        skin = &object.AddComponent<SkinComponent>();
        SkinObject listed;
        listed.m_Texture = image;
        listed.m_SkinInfos = {{SkinType::DAY, day},
                              {SkinType::NIGHT, FakeSprite("old night")},
                              {SkinType::NIGHT, night}};
        skin->m_List = {listed, SkinObject{}};  // the second one has no image
        skin->Init();
    }
    engine::Scene& scene() { return *engine::Current().scene; }

    SpritePtr original = FakeSprite("scene");
    SpritePtr day = FakeSprite("day");
    SpritePtr night = FakeSprite("night");
    engine::Image* image = nullptr;
    SkinComponent* skin = nullptr;
};

TEST_F(SkinComponentTest, ShowsTheSkinsSpriteElseDaysAndSkipsTheSkinItShows) {
    skin->UseSkin(SkinType::DAY);  // it starts at DAY: nothing to repaint
    EXPECT_EQ(image->sprite, original);
    skin->UseSkin(SkinType::NIGHT);
    EXPECT_EQ(image->sprite, night);  // the later NIGHT item won
    skin->UseSkin(SkinType::OuterSpace);
    EXPECT_EQ(image->sprite, day);
    EXPECT_EQ(skin->m_Type, SkinType::OuterSpace);

    // Putting another sprite in by hand exposes a repaint: if the repeated call did its work
    // again, the image would go back to the day sprite.
    image->sprite = original;
    skin->UseSkin(SkinType::OuterSpace);
    EXPECT_EQ(image->sprite, original);
}

TEST_F(SkinComponentTest, ImageWithNeitherSpriteKeepsItsOwn) {
    // Wooden has no entry of its own, so removing DAY takes away the fallback as well.
    skin->m_List[0].m_SkinDic.erase(SkinType::DAY);
    skin->UseSkin(SkinType::Wooden);
    EXPECT_EQ(image->sprite, original);
    EXPECT_TRUE(errors.empty());
}

// ---- Reskin: the notebook look, falling back to the day look, found in any letter case.

class ReskinTest : public GameTest {
  protected:
    // The sizes tell the folders apart: a Panel 200 wide is the notebook's and 210 the day's. Coin
    // exists only under DAY, which forces the fallback.
    ReskinTest() {
        WriteAsset("UI/NOTEBOOK/Panel.png", PngHeader(200, 100));
        WriteAsset("UI/DAY/Panel.png", PngHeader(210, 110));
        WriteAsset("UI/DAY/Coin.png", PngHeader(40, 40));
        Start();
    }
};

TEST_F(ReskinTest, FolderLookupIgnoresLetterCase) {
    const SpritePtr panel = Reskin::GetSpriteByName("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width, 200);
    const SpritePtr coin = Reskin::GetSpriteByName("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->width, 40);
    EXPECT_EQ(Reskin::GetSpriteByName("Star"), nullptr);
    // No cache: every call goes to the packaged files.
    const int loads = assets()->LoadCounts().sprites;
    Reskin::GetSpriteByName("Panel");
    EXPECT_GT(assets()->LoadCounts().sprites, loads);
}

TEST_F(ReskinTest, EnablingSwapsEveryPictureBelowIncludingHiddenOnes) {
    engine::Scene& scene = *engine::Current().scene;
    engine::SceneObject& root = scene.CreateObject("Popup");
    // Switched off before the component is added, so that enabling happens at SetActive(true)
    // below, when the whole tree is in place.
    root.SetActive(false);
    root.AddComponent<Reskin>();
    auto& panel = root.CreateChild("Panel").AddComponent<engine::Image>();
    panel.sprite = FakeSprite("UI/DAY/Panel");
    engine::SceneObject& hidden = root.CreateChild("Hidden");
    hidden.SetActive(false);
    auto& coin = hidden.CreateChild("Coin").AddComponent<engine::Image>();
    // Starts from a third skin's path, yet must end up with the day coin, 40 wide, since the
    // notebook has none.
    coin.sprite = FakeSprite("UI/NEON/Coin");
    auto& star = root.CreateChild("Star").AddComponent<engine::Image>();
    const SpritePtr starSprite = FakeSprite("UI/DAY/Star");
    star.sprite = starSprite;
    auto& plain = root.CreateChild("Plain").AddComponent<engine::Image>();

    root.SetActive(true);
    ASSERT_NE(panel.sprite, nullptr);
    EXPECT_EQ(panel.sprite->width, 200);
    ASSERT_NE(coin.sprite, nullptr);
    EXPECT_EQ(coin.sprite->width, 40);
    // No folder has a Star, so the image keeps the very same sprite, and the lookup that found
    // nothing adds no error.
    EXPECT_EQ(star.sprite, starSprite);
    EXPECT_EQ(plain.sprite, nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
