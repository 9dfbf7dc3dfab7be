/*
 * Puts together the text and picture of a game-over share and hands them to the device. The text
 * comes from the localization sheet, and the picture is attached only if its file exists once
 * pending writes have finished. Localization must be ready before either text is requested.
 */
#include "game/share/ShareScreenshot.h"

#include <filesystem>
#include <system_error>

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "game/localization/DeviceLanguage.h"
#include "game/localization/KoreanLabels.h"
#include "game/localization/Localization.h"
#include "game/share/ScreenshotFile.h"

namespace {

constexpr const char* kScoreKey = "SHARESCORE";
constexpr const char* kTodaysScoreKey = "SHARETODAYSCORE";
constexpr const char* kShareWordsKey = "ShareWords";
constexpr const char* kHashtag = "#Quillavent";
constexpr const char* kConfirmationKey = "SHARECOPIED";

// The screenshot file when one has been written, else empty. A write still in flight is
// waited for.
std::string WrittenScreenshot() {
    // Must come before the file check, or a picture still being written would be missed and the
    // text shared alone.
    WaitForScreenshotFile();
    const std::string path = ScreenshotFilePath();
    std::error_code ec;
    // With the error code, a failed lookup counts as no file instead of throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

}  // namespace

std::string ShareBody(const SharedRound& round) {
    Localization* texts = Localization::instance();
    std::string body =
        texts->GetLable(round.daily ? kTodaysScoreKey : kScoreKey, std::to_string(round.score), 0) +
        " " + texts->GetLable(kShareWordsKey, 0) + " " + kHashtag;
    // The separating space is added with the challenge, so a body without one ends at the hashtag.
    if (!round.challenge.empty())
        body += " " + round.challenge;
    return body;
}

std::string ShareConfirmationText() {
    if (DeviceIsKorean()) {
        const KoreanLabels& labels = KoreanLabels::Shared();
        // A missing Korean label falls through to the sheet text below.
        if (const std::string* korean = labels.Find(kConfirmationKey))
            return *korean;
    }
    return Localization::instance()->GetLable(kConfirmationKey, 0);
}

void ShareGameOverScreen(const SharedRound& round) {
    if (!engine::HasCurrent() || engine::Current().device == nullptr) {
        engine::log::Error("GameShare: no device to share with");
        return;
    }
    const std::string file = WrittenScreenshot();
    engine::Current().device->Share(
        ShareBody(round), file, file.empty() ? "text/plain" : "image/png", ShareConfirmationText());
}
