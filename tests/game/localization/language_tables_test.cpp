/*
 * Checks how Localization picks a language from the device tag, records the choice in the store
 * and serves texts from sheets read on demand. One shared instance holds the language and the
 * loaded sheets, so tests set the device tag or the override before the first Loc(), and reset the
 * instance to have the choice made again. A lookup loads its sheet if needed, takes the text for
 * the current language, and falls back to the key itself. Changing the language or releasing a
 * sheet is what brings a file to be read again.
 */
#include <string>

#include "tests/game/localization/localization_fixture.h"

namespace {

using engine::log::Level;

class LanguageTablesTest : public LocalizationTest {
  protected:
    LanguageTablesTest() {
        // Rows hold the key, the English and the Chinese text. Both Chinese variants read the same
        // column, so the language value is what tells them apart.
        WriteSheet(0, {{"PLAY", "Tap to play", "点击开始"},
                       {"WATCHCOINS", "Watch: +{0} coins", "看视频得{0}金币"}});
    }
};

struct DeviceCase {
    const char* tag;
    LanguageEnum language;
    const char* playText;
};

// "zh-Hant-TW" -> "zh_Hant_TW"; the empty tag -> "none".
std::string CaseName(const ::testing::TestParamInfo<DeviceCase>& info) {
    std::string name = info.param.tag;
    for (char& c : name) {
        if (c == '-')
            c = '_';
    }
    // GoogleTest allows only letters, digits and underscores in these names and requires them to
    // be unique. The index ensures the latter: "zh_HK" becomes "zh_HK_12".
    return (name.empty() ? "none" : name) + "_" + std::to_string(info.index);
}

class DeviceLanguageTest : public LanguageTablesTest,
                           public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceLanguageTest, PicksTheTableLanguageAndStoresIt) {
    const DeviceCase& c = GetParam();
    device.SetSystemLanguage(c.tag);
    EXPECT_EQ(Loc().CurrentLanguage(), c.language);
    // The default of -1 matters because simplified Chinese is stored as 0, which would otherwise
    // look the same as a missing key.
    EXPECT_EQ(store.GetInt(Localization::Key, -1), static_cast<int>(c.language));
    EXPECT_EQ(Loc().GetLable("PLAY", 0), c.playText);
}

// Tags that aren't Chinese, Korean and the empty one included, get English. For Chinese, a script
// part decides before the region: zh-Hant-CN is traditional and zh-Hans-HK simplified. Without a
// script, TW, HK and MO mean traditional. Letter case and an underscore as separator make no
// difference.
INSTANTIATE_TEST_SUITE_P(
    Tags, DeviceLanguageTest,
    ::testing::Values(DeviceCase{"en", LanguageEnum::English, "Tap to play"},
                      DeviceCase{"en-US", LanguageEnum::English, "Tap to play"},
                      DeviceCase{"ko", LanguageEnum::English, "Tap to play"},
                      DeviceCase{"ko-KR", LanguageEnum::English, "Tap to play"},
                      DeviceCase{"fr-FR", LanguageEnum::English, "Tap to play"},
                      DeviceCase{"", LanguageEnum::English, "Tap to play"},
                      DeviceCase{"zh", LanguageEnum::ChineseSimplified, "点击开始"},
                      DeviceCase{"zh-Hans", LanguageEnum::ChineseSimplified, "点击开始"},
                      DeviceCase{"zh-CN", LanguageEnum::ChineseSimplified, "点击开始"},
                      DeviceCase{"zh-SG", LanguageEnum::ChineseSimplified, "点击开始"},
                      DeviceCase{"zh-Hant", LanguageEnum::ChineseTraditional, "点击开始"},
                      DeviceCase{"zh-TW", LanguageEnum::ChineseTraditional, "点击开始"},
                      DeviceCase{"zh_HK", LanguageEnum::ChineseTraditional, "点击开始"},
                      DeviceCase{"ZH-MO", LanguageEnum::ChineseTraditional, "点击开始"},
                      DeviceCase{"zh-Hant-CN", LanguageEnum::ChineseTraditional, "点击开始"},
                      DeviceCase{"zh-Hans-HK", LanguageEnum::ChineseSimplified, "点击开始"}),
    CaseName);

TEST_F(LanguageTablesTest, TheDeviceWinsOverTheChoiceStoredByAnEarlierStart) {
    // Stores a choice that disagrees with the device. The start must both ignore it and overwrite
    // it.
    store.SetInt(Localization::Key, static_cast<int>(LanguageEnum::ChineseTraditional));
    device.SetSystemLanguage("en");
    EXPECT_EQ(Loc().CurrentLanguage(), LanguageEnum::English);
    EXPECT_EQ(store.GetInt(Localization::Key), static_cast<int>(LanguageEnum::English));
    EXPECT_EQ(Loc().GetLable("PLAY", 0), "Tap to play");
}

TEST_F(LanguageTablesTest, TheLanguageOptionOverridesTheDeviceUntilCleared) {
    device.SetSystemLanguage("en");
    SetDeviceLanguageOverride("zh-Hant");
    EXPECT_EQ(Loc().CurrentLanguage(), LanguageEnum::ChineseTraditional);
    EXPECT_EQ(DeviceSystemLanguage(), SystemLanguage::ChineseTraditional);

    SetDeviceLanguageOverride("");
    // Makes the next Loc() choose again, this time from the device tag, which was "en" all along.
    Localization::ResetInstance();
    EXPECT_EQ(Loc().CurrentLanguage(), LanguageEnum::English);
}

TEST_F(LanguageTablesTest, MissingKeysComeBackAsTheKeyAndFoundTextsAreFormatted) {
    device.SetSystemLanguage("en");
    EXPECT_EQ(Loc().GetLable("NOSUCHKEY", 0), "NOSUCHKEY");
    EXPECT_EQ(Loc().GetLable("NOSUCHKEY", "25", 0), "NOSUCHKEY");
    // The argument takes the place of {0} in the stored text.
    EXPECT_EQ(Loc().GetLable("WATCHCOINS", "25", 0), "Watch: +25 coins");
    // Without an argument the stored text is shown as it is.
    EXPECT_EQ(Loc().GetLable("WATCHCOINS", 0), "Watch: +{0} coins");
}

TEST_F(LanguageTablesTest, SheetsLoadOnFirstUseOnceAndAMissingSheetIsEmpty) {
    device.SetSystemLanguage("en");
    // Counted before the instance exists, so the checks below also show that creating it reads no
    // sheet.
    const int before = TextLoads();
    Localization& loc = Loc();
    EXPECT_TRUE(loc.languageDic.empty());
    EXPECT_EQ(TextLoads(), before);

    loc.GetLable("PLAY", 0);
    loc.GetLable("WATCHCOINS", 0);
    // Two lookups in the same sheet cost a single load.
    EXPECT_EQ(TextLoads(), before + 1);

    EXPECT_EQ(loc.GetLable("PLAY", 4), "PLAY");
    EXPECT_EQ(loc.GetLable("PLAY", 4), "PLAY");
    // Sheet 4 has no file. The first lookup tries to load it and leaves an empty sheet behind,
    // which spares the second lookup another attempt. No error is logged for it.
    EXPECT_EQ(TextLoads(), before + 2);
    ASSERT_TRUE(loc.languageDic.contains(4));
    EXPECT_TRUE(loc.languageDic.at(4).empty());
    EXPECT_TRUE(log.At(Level::Error).empty());
}

TEST_F(LanguageTablesTest, RepeatedKeysKeepTheFirstRowAndAreLoggedOncePerRepeat) {
    // A is repeated once and B twice, which makes three errors in row order. The later texts are
    // discarded.
    WriteSheet(1, {{"A", "first A", "甲"},
                   {"B", "first B", "乙"},
                   {"A", "second A", "丙"},
                   {"B", "second B", "丁"},
                   {"B", "third B", "戊"}});
    device.SetSystemLanguage("en");
    EXPECT_EQ(Loc().GetLable("A", 1), "first A");
    EXPECT_EQ(Loc().GetLable("B", 1), "first B");
    EXPECT_EQ(log.At(Level::Error),
              (std::vector<std::string>{"Localization Same Key : A", "Localization Same Key : B",
                                        "Localization Same Key : B"}));
    // Looking up again does not reload the sheet, so nothing more is logged.
    Loc().GetLable("A", 1);
    EXPECT_EQ(log.At(Level::Error).size(), 3u);
}

TEST_F(LanguageTablesTest, ResetLanguageReloadsLoadedSheetsAndStoresTheChoice) {
    device.SetSystemLanguage("en");
    Localization& loc = Loc();
    ASSERT_EQ(loc.GetLable("PLAY", 0), "Tap to play");
    int raised = 0;
    auto subscription = loc.OnChangeLanguage.Add([&] { ++raised; });

    // The sheet is already loaded in English, so the Chinese text below shows that the change
    // replaces loaded sheets too.
    loc.ResetLanguage(LanguageEnum::ChineseSimplified);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(loc.GetLable("PLAY", 0), "点击开始");
    EXPECT_EQ(store.GetInt(Localization::Key, -1), 0);

    // After removal the second change must leave the counter at 1, while the texts still switch.
    loc.OnChangeLanguage.Remove(subscription);
    loc.ResetLanguage(LanguageEnum::English);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(loc.GetLable("PLAY", 0), "Tap to play");
}

TEST_F(LanguageTablesTest, AReleasedSheetIsLoadedAgainInTheCurrentLanguage) {
    device.SetSystemLanguage("zh-TW");
    Localization& loc = Loc();
    ASSERT_EQ(loc.GetLable("PLAY", 0), "点击开始");
    // The file changes while the sheet is loaded. The new wording can be seen only if the release
    // leads to a fresh read.
    WriteSheet(0, {{"PLAY", "Tap to play", "点击开始游戏"}});
    loc.ReleaseLanguageSheet(0);
    EXPECT_FALSE(loc.languageDic.contains(0));
    EXPECT_EQ(loc.GetLable("PLAY", 0), "点击开始游戏");
    loc.ReleaseLanguageSheet(7);  // never loaded: nothing happens
    EXPECT_FALSE(loc.languageDic.contains(7));
}

TEST_F(LanguageTablesTest, AWipedStoreDoesNotSwitchTheRunningLanguage) {
    device.SetSystemLanguage("en");
    Localization& loc = Loc();
    store.DeleteAll();
    // Forces the next lookup to load the sheet again after the wipe, so its language has to come
    // from the running instance and not from the store.
    loc.ReleaseLanguageSheet(0);
    EXPECT_EQ(loc.CurrentLanguage(), LanguageEnum::English);
    EXPECT_EQ(loc.GetLable("PLAY", 0), "Tap to play");
}

TEST_F(LanguageTablesTest, WithoutAStoreTheLanguageStillFollowsTheDevice) {
    // Removed before the first Loc(), so the language is chosen with nowhere to record it. The
    // problem is logged and the lookup still works.
    engine::Current().store = nullptr;
    device.SetSystemLanguage("zh-Hans");
    EXPECT_EQ(Loc().GetLable("PLAY", 0), "点击开始");
    EXPECT_TRUE(log.Has(Level::Error, "no settings store"));
}

}  // namespace
