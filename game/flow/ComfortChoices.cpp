/*
 * Steps or flips one setting per call. Pace, text size and value shapes are set on ComfortSettings
 * alone, sound and shake go through GameManager, and a language is stored and then handed to
 * Localization by way of the device language override.
 */
#include "game/flow/ComfortChoices.h"

#include <iterator>
#include <optional>
#include <string>

#include "game/flow/GameManager.h"
#include "game/localization/DeviceLanguage.h"
#include "game/localization/Localization.h"
#include "game/panels/GameUIManager.h"
#include "game/progress/ComfortSettings.h"
#include "game/progress/GameDataManager.h"

namespace {

// The language the game follows when the player chose none: the command line's, if it gave one,
// else the device's. Taken the first time the choice is applied.
const std::string& StartLanguage() {
    static const std::string tag = DeviceLanguageOverride();
    return tag;
}

void FollowLanguage(const std::string& choice) {
    // This call fixes the start language before the override is replaced. Without it, a stored
    // choice applied first would later be read back as the start language, and going back to the
    // device's would change nothing.
    StartLanguage();
    SetDeviceLanguageOverride(choice.empty() ? StartLanguage() : choice);
    Localization::instance()->FollowDevice();
}

}  // namespace

namespace comfort_choices {

void NextLanguage() {
    ComfortSettings& comfort = *ComfortSettings::instance();
    const auto& tags = ComfortSettings::kLanguages;
    // Covers the empty choice, which matches no tag: tags[0] follows the device's language. The
    // last tag leads back to the empty choice.
    std::string next = tags[0];
    for (size_t i = 0; i < std::size(tags); ++i) {
        if (comfort.Language() == tags[i])
            next = i + 1 < std::size(tags) ? tags[i + 1] : "";
    }
    comfort.SetLanguage(next);
    FollowLanguage(next);
    if (GameUIManager* ui = GameUIManager::Instance())
        ui->RefreshCurrentPanel();
}

void ToggleSound() {
    if (GameDataManager::Instance()->Audio())
        GameManager::Instance()->GameNoAudio();
    else
        GameManager::Instance()->GameAudio();
}

void ToggleShake() {
    if (GameDataManager::Instance()->PhoneShake())
        GameManager::Instance()->GameNOPhoneShake();
    else
        GameManager::Instance()->GamePhoneShake();
}

void NextPace() {
    ComfortSettings& comfort = *ComfortSettings::instance();
    // From the last pace, 2 + 1 = 3 wraps to 0; the 3 must match the number of paces.
    comfort.SetPace(static_cast<AnimationPace>((static_cast<int>(comfort.Pace()) + 1) % 3));
}

void ToggleLargeText() {
    ComfortSettings& comfort = *ComfortSettings::instance();
    comfort.SetLargeText(!comfort.LargeText());
}

void ToggleValueShapes() {
    ComfortSettings& comfort = *ComfortSettings::instance();
    comfort.SetValueShapes(!comfort.ValueShapes());
}

void ApplyStoredLanguage() {
    const std::string& choice = ComfortSettings::instance()->Language();
    // With no stored choice the language stays as it started and no override is set.
    if (!choice.empty())
        FollowLanguage(choice);
}

}  // namespace comfort_choices
