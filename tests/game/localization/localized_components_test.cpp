/*
 * Checks the components that pick a text, a font size or a sprite by language. Sheets and sprites
 * are written to the temporary asset folder, and the language is set in one of two ways: through a
 * new Localization instance that reads the device, or by ResetLanguage on the live one, which
 * refreshes the components subscribed to OnChangeLanguage. Results are read from the text label,
 * image or sprite renderer on the same object.
 */
#include <string>

#include "engine/scene/image.h"
#include "engine/scene/sprite_renderer.h"
#include "game/localization/LocalizationImage.h"
#include "game/localization/LocalizationLable.h"
#include "game/localization/LocalizationSpriteRenderer.h"
#include "tests/game/localization/localization_fixture.h"

namespace {

using engine::log::Level;

class LocalizedComponentsTest : public LocalizationTest {
  protected:
    LocalizedComponentsTest() {
        // The doubled escapes leave two backslashes and an n in the JSON file, which parse to one
        // backslash and an n. The expected text holds a real line break, so the lookup has to make
        // that last conversion.
        WriteSheet(0, {{"WATCHTIP", "Looking for a video", "正在获取视频"},
                       {"WATCHCOINS", "Watch: +{0} coins", "看视频得{0}金币"},
                       {"POPTEXT", "Continue your\\\\nlast game?", "要继续\\\\n上一局吗？"}});
        // The same key with another text shows that sheetIndex picks the table.
        WriteSheet(2, {{"WATCHTIP", "Other sheet", "另一张表"}});
    }

    // An object with a text label (font size 40) and a LocalizationLable, configured before
    // the object wakes up, as when the scene is loaded.
    engine::SceneObject& LableObject(const std::string& key, int sheet = 0,
                                     const std::string& value = "", bool isFontModefy = false) {
        engine::SceneObject& object = scene().CreateObject("label");
        object.SetActive(false);
        object.AddComponent<engine::TextLabel>().fontSize = 40;
        auto& lable = object.AddComponent<LocalizationLable>();
        lable.key = key;
        lable.sheetIndex = sheet;
        lable.value = value;
        lable.isFontModefy = isFontModefy;
        object.SetActive(true);
        return object;
    }
    static int FontSize(const engine::SceneObject& object) {
        return object.GetComponent<engine::TextLabel>()->fontSize;
    }
};

struct LableCase {
    const char* key;
    const char* value;
    int sheet;
    const char* english;
    const char* chinese;
};

TEST_F(LocalizedComponentsTest, LableShowsItsKeysTextInEitherLanguage) {
    // The value replaces {0}, so WATCHCOINS with 25 gives "+25 coins". A key missing from the
    // sheet is shown as it stands, and its value goes unused.
    const LableCase cases[] = {
        {"WATCHTIP", "", 0, "Looking for a video", "正在获取视频"},
        {"WATCHTIP", "", 2, "Other sheet", "另一张表"},
        {"WATCHCOINS", "25", 0, "Watch: +25 coins", "看视频得25金币"},
        {"POPTEXT", "", 0, "Continue your\nlast game?", "要继续\n上一局吗？"},
        {"NOSUCHKEY", "25", 0, "NOSUCHKEY", "NOSUCHKEY"},
    };
    for (const char* tag : {"en", "zh-Hans"}) {
        SCOPED_TRACE(tag);
        // The old instance is dropped before the device changes, so that the first lookup of the
        // new one reads the new tag.
        Localization::ResetInstance();
        device.SetSystemLanguage(tag);
        const bool english = std::string(tag) == "en";
        for (const LableCase& c : cases) {
            SCOPED_TRACE(c.key);
            // The text is shown as soon as the label is enabled, before any frame.
            engine::SceneObject& object = LableObject(c.key, c.sheet, c.value);
            EXPECT_EQ(Text(object), english ? c.english : c.chinese);
        }
    }
}

struct FontCase {
    const char* tag;
    int fontSize;
};

TEST_F(LocalizedComponentsTest, FontSwitchAppliesOutsideChineseAndSimplifiedChinese) {
    // A bare zh counts as Simplified Chinese and keeps the size of 40 set by LableObject.
    // Traditional Chinese is grouped with the other languages and gets 57.
    const FontCase cases[] = {{"zh", 40},    {"zh-Hans", 40}, {"zh-CN", 40}, {"zh-Hant", 57},
                              {"zh-TW", 57}, {"en", 57},      {"ko", 57}};
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.tag);
        Localization::ResetInstance();
        device.SetSystemLanguage(c.tag);
        EXPECT_EQ(FontSize(LableObject("WATCHTIP", 0, "", true)), c.fontSize);
        EXPECT_EQ(FontSize(LableObject("WATCHTIP")), 40);
    }
}

TEST_F(LocalizedComponentsTest, EnabledLabelsFollowALanguageSwitchAndOthersDoNot) {
    device.SetSystemLanguage("en");
    engine::SceneObject& shown = LableObject("WATCHTIP");
    engine::SceneObject& hidden = LableObject("WATCHTIP");
    engine::SceneObject& gone = LableObject("WATCHTIP");
    engine::SceneObject& copy = scene().Instantiate(shown);
    RunFrames();
    ASSERT_EQ(Text(copy), "Looking for a video");

    hidden.SetActive(false);
    scene().Destroy(gone);
    RunFrames();
    // Sheets have one Chinese column, so Traditional Chinese is expected to show the Zh text too.
    // Of four labels, one is hidden and one destroyed, which leaves two subscribers: shown and the
    // copy, which has a subscription of its own.
    Loc().ResetLanguage(LanguageEnum::ChineseTraditional);
    EXPECT_EQ(Text(shown), "正在获取视频");
    EXPECT_EQ(Text(copy), "正在获取视频");
    EXPECT_EQ(Text(hidden), "Looking for a video");
    EXPECT_EQ(Loc().OnChangeLanguage.Count(), 2);

    // Coming back refreshes at once, in the language now current.
    hidden.SetActive(true);
    EXPECT_EQ(Text(hidden), "正在获取视频");
    EXPECT_EQ(Loc().OnChangeLanguage.Count(), 3);
}

// Passes when enabling, a frame and a language switch get by without a label to write to, and none
// is created.
TEST_F(LocalizedComponentsTest, ALableWithoutATextLabelDoesNothing) {
    device.SetSystemLanguage("en");
    engine::SceneObject& object = scene().CreateObject("bare");
    object.AddComponent<LocalizationLable>().key = "WATCHTIP";
    RunFrames();
    Loc().ResetLanguage(LanguageEnum::ChineseSimplified);
    EXPECT_EQ(object.GetComponent<engine::TextLabel>(), nullptr);
}

struct SpriteCase {
    const char* path;
    LanguageEnum language;
    const char* resource;  // null: no such sprite
};

TEST_F(LocalizedComponentsTest, ImagesShowTheSpriteOfTheCurrentLanguage) {
    WriteSprite("UI/logo_English");
    WriteSprite("UI/logo_ChineseSimplified");
    WriteSprite("Flags/logo_ChineseTraditional");
    // An empty path means the UI folder, and the file name is the sprite name, an underscore and
    // the language: logo in English gives UI/logo_English. The third case finds nothing although
    // Flags holds that language, so there is no fallback to another folder.
    const SpriteCase cases[] = {
        {"", LanguageEnum::English, "UI/logo_English"},
        {"", LanguageEnum::ChineseSimplified, "UI/logo_ChineseSimplified"},
        {"", LanguageEnum::ChineseTraditional, nullptr},
        {"Flags", LanguageEnum::ChineseTraditional, "Flags/logo_ChineseTraditional"},
        {"Flags", LanguageEnum::English, nullptr},
    };
    device.SetSystemLanguage("en");
    for (const SpriteCase& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + LanguageName(c.language));
        engine::SceneObject& object = scene().CreateObject("logo");
        auto& image = object.AddComponent<engine::Image>();
        auto& localized = object.AddComponent<LocalizationImage>();
        localized.path = c.path;
        localized.spriteName = "logo";
        engine::SceneObject& world = scene().CreateObject("world logo");
        auto& renderer = world.AddComponent<engine::SpriteRenderer>();
        auto& worldLocalized = world.AddComponent<LocalizationSpriteRenderer>();
        worldLocalized.path = c.path;
        worldLocalized.spriteName = "logo";

        // Drops what was logged during setup, so the two errors expected below are one from each
        // component.
        log.Clear();
        // The first case switches to the language already in use and still expects a sprite, so
        // ResetLanguage has to refresh without a change.
        Loc().ResetLanguage(c.language);
        if (c.resource == nullptr) {
            EXPECT_EQ(image.sprite, nullptr);
            EXPECT_EQ(renderer.sprite, nullptr);
            EXPECT_EQ(log.At(Level::Error).size(), 2u);
        } else {
            ASSERT_NE(image.sprite, nullptr);
            ASSERT_NE(renderer.sprite, nullptr);
            EXPECT_EQ(image.sprite->resourcePath, c.resource);
            EXPECT_EQ(renderer.sprite->resourcePath, c.resource);
        }
        // Left alive, the pair would answer the next switch as well and could add errors to that
        // case's count.
        scene().Destroy(object);
        scene().Destroy(world);
        RunFrames();
    }
}

}  // namespace
