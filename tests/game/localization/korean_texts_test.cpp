/*
 * Checks how Korean texts reach labels: through localizationControl, which swaps a label's text at
 * a frame; through AddLocalizedText, which pairs a sheet text with a Korean one; and through
 * achieveControl, which writes a numbered notice on request. The first fixture works on small
 * tables written to a temporary folder, the last one on the packaged tables. The device language
 * has to be set before the frame or call that reads it, and the sheet test also resets
 * Localization between languages, because its instance outlives the change.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/localization/KoreanLabels.h"
#include "game/localization/LocalizationLable.h"
#include "game/localization/achieveControl.h"
#include "game/localization/localizationControl.h"
#include "tests/game/localization/localization_fixture.h"

namespace {

using engine::log::Level;

const char* const kNonKoreanTags[] = {"en", "zh", "zh-Hant", "fr"};

class KoreanTextsTest : public LocalizationTest {
  protected:
    KoreanTextsTest() {
        // Sheet 0 holds this one row, so POPTEXT has a sheet text while a key such as GAMEOVER has
        // none.
        WriteSheet(0, {{"POPTEXT", "Continue your last game?", "要继续上一局吗？"}});
    }

    // An object with a text label and a localizationControl, configured before it wakes up.
    engine::SceneObject& ControlObject(std::vector<std::string> texts,
                                       localType type = localType::text_2d) {
        engine::SceneObject& object = scene().CreateObject("control");
        object.SetActive(false);
        object.AddComponent<engine::TextLabel>().text = "as built";
        auto& control = object.AddComponent<localizationControl>();
        control.text = std::move(texts);
        control.type = type;
        object.SetActive(true);
        return object;
    }
};

TEST_F(KoreanTextsTest, ControlShowsItsKoreanTextAtTheFirstFrameOnKoreanDevicesOnly) {
    for (const char* tag : {"ko", "ko-KR"}) {
        device.SetSystemLanguage(tag);
        engine::SceneObject& object = ControlObject({"en", "a/b"});
        // Activation alone changes nothing; the swap needs a frame. The text then shown is entry 1
        // of the list, with its slash turned into a line break.
        EXPECT_EQ(Text(object), "as built");
        RunFrames();
        EXPECT_EQ(Text(object), "a\nb") << tag;
    }
    for (const char* tag : kNonKoreanTags) {
        device.SetSystemLanguage(tag);
        engine::SceneObject& object = ControlObject({"en", "a/b"});
        RunFrames();
        EXPECT_EQ(Text(object), "as built") << tag;
    }
}

// Entry 1 is the Korean one, so a list holding just entry 0 has nothing to show: the control must
// neither read past its end nor fall back to entry 0. The types image_2d and text leave the label
// alone even when a Korean entry exists.
TEST_F(KoreanTextsTest, ControlLeavesTheLabelWhenNotATextControlOrWithoutAKoreanEntry) {
    device.SetSystemLanguage("ko");
    engine::SceneObject& image = ControlObject({"en", "a/b"}, localType::image_2d);
    engine::SceneObject& plainText = ControlObject({"en", "a/b"}, localType::text);
    engine::SceneObject& oneEntry = ControlObject({"a/b"});
    RunFrames(2);
    EXPECT_EQ(Text(image), "as built");
    EXPECT_EQ(Text(plainText), "as built");
    EXPECT_EQ(Text(oneEntry), "as built");
}

TEST_F(KoreanTextsTest, OnAKoreanDeviceTheKoreanTextReplacesTheSheetText) {
    WriteAsset("Json/KoreanLabels.json",
               R"({"Data": [{"Key": "POPTEXT", "Ko": "지난 게임을/이어서 할까요?"}]})");
    const KoreanLabels korean = KoreanLabels::Load();
    for (const char* tag : {"ko", "en"}) {
        // Drops the instance of the previous pass, so the next lookup starts from the new tag.
        Localization::ResetInstance();
        device.SetSystemLanguage(tag);
        engine::SceneObject& object = LabelObject();
        object.SetActive(false);
        AddLocalizedText(object, "POPTEXT", korean);
        AddLocalizedText(LabelObject(), "GAMEOVER", korean);  // no Korean text: no control
        object.SetActive(true);
        RunFrames();
        EXPECT_EQ(Text(object), std::string(tag) == "ko" ? "지난 게임을\n이어서 할까요?"
                                                         : "Continue your last game?");
    }
    // One control per pass: both POPTEXT objects get one, on the English device too, because the
    // table decides whether a control is added and the control itself looks at the language later.
    // The GAMEOVER labels add none.
    EXPECT_EQ(scene().FindComponents<localizationControl>().size(), 2u);
}

TEST_F(KoreanTextsTest, KoreanTableRepeatsAndAbsenceAreLogged) {
    WriteAsset("Json/KoreanLabels.json",
               R"({"Data": [{"Key": "HOME", "Ko": "홈"}, {"Key": "HOME", "Ko": "집"}]})");
    const KoreanLabels korean = KoreanLabels::Load();
    ASSERT_NE(korean.Find("HOME"), nullptr);
    // The first row of a repeated key wins; the second is dropped with one error.
    EXPECT_EQ(*korean.Find("HOME"), "홈");
    EXPECT_EQ(log.At(Level::Error), std::vector<std::string>{"KoreanLabels Same Key : HOME"});

    std::filesystem::remove(std::filesystem::path(engine::Current().assets->Root()) /
                            "Json/KoreanLabels.json");
    // Without this the error of the first load would still be in the log when the missing table is
    // checked.
    log.Clear();
    EXPECT_EQ(KoreanLabels::Load().Count(), 0);
    EXPECT_TRUE(log.Has(Level::Error, "KoreanLabels"));
}

struct NoticeCase {
    int num;
    const char* text;
};

// Numbers come in pairs, Korean at the even one and English at the odd one: 2 and 3 are the 4096
// texts. A number outside 0 to 5, such as 6 or -1, blanks the label.
TEST_F(KoreanTextsTest, AchieveControlShowsNoticeTextsByNumberOnKoreanDevices) {
    const NoticeCase cases[] = {
        {0, "축하합니다! 2048을 만들었습니다. 더큰숫자에 도전해보세요."},
        {1, "Congratulations, you got a 2048, wanna get some more?"},
        {2, "축하합니다! 4096을 만들었습니다. 더큰숫자에 도전해보세요."},
        {3, "Congratulations, you got a 4096, wanna get some more?"},
        {4, "축하합니다! 8192를 만들었습니다. 최고입니다."},
        {5, "Congratulations, you got an 8192, you're the best!"},
        {6, ""},
        {7, ""},
        {-1, ""},
    };
    engine::SceneObject& object = LabelObject("as built");
    auto& control = object.AddComponent<achieveControl>();
    device.SetSystemLanguage("ko");
    RunFrames();
    EXPECT_EQ(Text(object), "as built");  // nothing at the first frame
    for (const NoticeCase& c : cases) {
        // The text is there as soon as the call returns; no frame runs in between.
        control.localStart(c.num);
        EXPECT_EQ(Text(object), c.text) << c.num;
    }

    for (const char* tag : kNonKoreanTags) {
        device.SetSystemLanguage(tag);
        object.GetComponent<engine::TextLabel>()->text = "as built";
        // 7 blanks the label on a Korean device but must leave it here, so the language decides
        // before the number does. The control is the same one as above, so it has to notice the
        // changed language at the call.
        for (int num : {0, 1, 5, 7}) {
            control.localStart(num);
            EXPECT_EQ(Text(object), "as built") << tag << " " << num;
        }
    }
    device.SetSystemLanguage("ko");
    control.type = localType::text;
    control.localStart(0);
    EXPECT_EQ(Text(object), "as built");
}

// The packaged tables: every interface label of sheet 0 has a Korean text, and every Korean
// text belongs to a key of sheet 0. The keys the code looks up itself have none: Korean
// devices get their English text.
class PackagedKoreanLabelsTest : public ::testing::Test {
  protected:
    PackagedKoreanLabelsTest() : app_(backend_, 1), assets_(TUMBLORAX_SOURCE_ASSETS) {
        app_.Services().store = &store_;
        app_.Services().device = &device_;
        app_.Services().assets = &assets_;
        Localization::ResetInstance();
    }
    ~PackagedKoreanLabelsTest() override { Localization::ResetInstance(); }

    engine::HeadlessBackend backend_;
    engine::App app_;
    engine::Assets assets_;
    engine::MemoryStore store_;
    engine::HeadlessDevice device_;
};

TEST_F(PackagedKoreanLabelsTest, CoverEveryInterfaceKeyOfSheetZero) {
    const std::set<std::string> codeKeys = {
        "LOAD",       "WATCHTIP",   "SPEEDLEVELUPTIP", "SPEEDLEVELUPTIP2",
        "ShareWords", "SHARESCORE", "SHARETODAYSCORE", "BONUSCLEAR"};
    testing_support::LogCapture log;
    const KoreanLabels korean = KoreanLabels::Load();
    Localization& loc = *Localization::instance();
    // Fills languageDic for sheet 0; at(0) below throws if the sheet is not there.
    loc.CheckLanguageSheet(0);
    EXPECT_TRUE(log.At(Level::Error).empty());

    const auto& sheet = loc.languageDic.at(0);
    int interfaceKeys = 0;
    for (const auto& [key, text] : sheet) {
        const std::string* ko = korean.Find(key);
        if (codeKeys.contains(key)) {
            EXPECT_EQ(ko, nullptr) << key;
            continue;
        }
        ++interfaceKeys;
        ASSERT_NE(ko, nullptr) << key << " has no Korean text";
        // Hangul syllables are U+AC00..U+D7A3: three bytes starting 0xEA..0xED.
        EXPECT_TRUE(std::any_of(ko->begin(), ko->end(),
                                [](char c) {
                                    // Where char is signed, 0xEA is negative and would fail the
                                    // comparison without the cast. 홈 is ED 99 88 in UTF-8: its
                                    // first byte matches, and continuation bytes end at 0xBF, so
                                    // they cannot.
                                    const auto b = static_cast<unsigned char>(c);
                                    return b >= 0xEA && b <= 0xED;
                                }))
            << key << ": " << *ko;
    }
    // Every interface key was found above, so equal counts leave no room for a Korean entry with
    // an unknown key.
    EXPECT_EQ(korean.Count(), interfaceKeys) << "a Korean text names a key sheet 0 lacks";
}

}  // namespace
