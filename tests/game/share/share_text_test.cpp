#include <filesystem>
#include <memory>
#include <string>

#include "engine/device/desktop_share_sheet.h"
#include "engine/device/toast.h"
#include "engine/scene/text_label.h"
#include "game/share/ShareScreenshot.h"
#include "game/share/StorePage.h"
#include "tests/game/share/share_fixture.h"

namespace {

constexpr const char* kPackage = "com.example.tumblorax";
const std::string kStorePage = std::string(TUMBLORAX_STORE_DETAILS_URL) + kPackage;
constexpr const char* kEnglishWords = "Can you beat my score? Shoot, merge and chain the bricks!";
// A round as the game-over panel shares it, and its body in English.
const SharedRound kRound{48200, "https://example.org/play/#challenge=163N-QK8N-FMW"};
const std::string kEnglishBody = std::string("I scored 48200. ") + kEnglishWords +
                                 " #Quillavent https://example.org/play/#challenge=163N-QK8N-FMW";

struct LanguageCase {
    const char* tag;
    const char* words;         // the body before the hashtag
    const char* confirmation;  // the desktop's note
};

// Korean devices read the English sheet; only the interface labels have Korean texts.
const LanguageCase kLanguages[] = {
    {"en-US", "I scored 48200. Can you beat my score? Shoot, merge and chain the bricks!",
     "Copied to the clipboard"},
    {"ko-KR", "I scored 48200. Can you beat my score? Shoot, merge and chain the bricks!",
     "클립보드에 복사했어요"},
    {"zh-Hans", "我得了48200分。 你能超过我的分数吗？快来发射、合并砖块吧！", "已复制到剪贴板"},
};

class ShareTextTest : public ShareTest {
  protected:
    // The base constructor has already installed device as the app's service, so the package name
    // set here is the one the share text sees.
    ShareTextTest() { device.SetPackageIdentifier(kPackage); }

    // Localization is a shared instance; resetting it makes the next lookup start afresh with the
    // tag set here.
    void UseLanguage(const char* tag) {
        Localization::ResetInstance();
        device.SetSystemLanguage(tag);
    }
    engine::HeadlessDevice::ShareRecord LastShare() const {
        EXPECT_FALSE(device.Shares().empty());
        // EXPECT_FALSE does not stop the test, and back() on an empty list is undefined, so an
        // empty record is returned instead.
        return device.Shares().empty() ? engine::HeadlessDevice::ShareRecord{}
                                       : device.Shares().back();
    }
};

TEST_F(ShareTextTest, StorePageIsTheBuildsDetailsAddressWithThePackage) {
    EXPECT_EQ(StorePageAddress(), kStorePage);
    EXPECT_TRUE(kStorePage.starts_with("https://")) << kStorePage;
}

TEST_F(ShareTextTest, BodyIsTheRoundsScoreTheLocalizedWordsTheHashtagAndTheChallenge) {
    for (const LanguageCase& c : kLanguages) {
        UseLanguage(c.tag);
        EXPECT_EQ(ShareBody(kRound), std::string(c.words) + " #Quillavent " + kRound.challenge)
            << c.tag;
        EXPECT_EQ(ShareConfirmationText(), c.confirmation) << c.tag;
    }
    EXPECT_TRUE(log.At(engine::log::Level::Error).empty());
}

// The day's daily round says so, in the device's language.
TEST_F(ShareTextTest, TheDaysDailyRoundSaysItIsTodays) {
    const SharedRound daily{47304, "H63N-QK8N-FMAF", true};
    UseLanguage("en");
    EXPECT_EQ(ShareBody(daily), std::string("I scored 47304 in today's daily round. ") +
                                    kEnglishWords + " #Quillavent H63N-QK8N-FMAF");
    UseLanguage("zh-Hans");
    EXPECT_TRUE(ShareBody(daily).starts_with("我在今日挑战中得了47304分。")) << ShareBody(daily);
}

// A round with no challenge to pass on (none was recorded) shares its score alone.
TEST_F(ShareTextTest, WithoutAChallengeTheBodyEndsAtTheHashtag) {
    UseLanguage("en");
    EXPECT_EQ(ShareBody({96, ""}), std::string("I scored 96. ") + kEnglishWords + " #Quillavent");
}

TEST_F(ShareTextTest, BeforeAnyScreenshotTheTextGoesAlone) {
    UseLanguage("en");
    ShareGameOverScreen(kRound);
    EXPECT_EQ(LastShare(), (engine::HeadlessDevice::ShareRecord{kEnglishBody, "", "text/plain",
                                                                "Copied to the clipboard"}));
}

// The frame that captures does not wait for the encoding; a share asked for meanwhile waits for
// the whole file.
TEST_F(ShareTextTest, ThePictureIsWrittenOffTheFrameThreadAndTheShareWaitsForIt) {
    UseLanguage("en");
    std::promise<void> release;
    camera.holdSave = release.get_future().share();
    ShowBoard(kSecondBoard);
    config->CaptureScreenshot([] {});
    RunFrames(2);
    EXPECT_NE(config->WinTexture(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(ScreenshotPath()));  // still held back
    release.set_value();
    ShareGameOverScreen(kRound);
    EXPECT_EQ(LastShare().filePath, ScreenshotPath());
    EXPECT_EQ(ScreenshotBytes(), BoardCamera::Png(kSecondBoard));
    EXPECT_NE(camera.savedOn, std::this_thread::get_id());
}

TEST_F(ShareTextTest, AfterACaptureTheScreenshotIsAttached) {
    UseLanguage("ko");
    config->CaptureScreenshot([] {});
    RunFrames();
    ShareGameOverScreen(kRound);
    const auto share = LastShare();
    EXPECT_EQ(share.text, kEnglishBody);
    EXPECT_EQ(share.filePath, ScreenshotPath());
    EXPECT_EQ(share.mimeType, "image/png");
    EXPECT_EQ(share.confirmation, "클립보드에 복사했어요");
    // Sharing takes no new picture.
    EXPECT_EQ(camera.reads, 1);
}

TEST_F(ShareTextTest, AfterAFailedCaptureTheEarlierRoundsPictureIsNotSent) {
    config->CaptureScreenshot([] {});
    RunFrames();
    camera.unreadable = true;
    config->CaptureScreenshot([] {});
    RunFrames();
    ShareGameOverScreen(kRound);
    EXPECT_EQ(LastShare().filePath, "");
}

// On a desktop the text goes on the clipboard, the picture stays in the data directory and a
// note in the player's language shows over the game.
TEST_F(ShareTextTest, DesktopCopiesTheTextKeepsTheFileAndConfirmsInTheGame) {
    auto ownDevice = std::make_unique<engine::HeadlessDevice>();
    engine::HeadlessDevice& desktop = *ownDevice;
    desktop.SetPackageIdentifier(kPackage);
    desktop.SetSystemLanguage("ko");
    engine::DesktopShareSheet sheet(std::move(ownDevice));
    app().Services().device = &sheet;
    Localization::ResetInstance();

    config->CaptureScreenshot([] {});
    RunFrames();
    ShareGameOverScreen(kRound);
    EXPECT_EQ(desktop.ClipboardText(), kEnglishBody);
    EXPECT_TRUE(desktop.Shares().empty());
    EXPECT_TRUE(ScreenshotExists());
    EXPECT_TRUE(log.Has(engine::log::Level::Info, ScreenshotPath()));

    RunFrames();
    auto* toast = scene().FindComponent<engine::Toast>();
    ASSERT_NE(toast, nullptr);
    const auto* text = toast->Owner().FindChild("Text")->GetComponent<engine::TextLabel>();
    EXPECT_EQ(text->text, "클립보드에 복사했어요");
    RunFrames(70);
    EXPECT_EQ(scene().FindComponent<engine::Toast>(), nullptr);
    EXPECT_TRUE(ScreenshotExists());
}

}  // namespace
