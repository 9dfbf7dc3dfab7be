#pragma once

#include <string>
#include <string_view>

// The device's system language as the game tells languages apart.
enum class SystemLanguage {
    Chinese,  // Chinese with neither script nor a region that implies one
    ChineseSimplified,
    ChineseTraditional,
    Korean,
    English,
    Other,
};

// Classifies a language tag such as "ko", "en-US", "zh-Hans", "zh-Hant-TW" or "zh_HK" (letter
// case ignored). For Chinese a script subtag decides; without one, the regions CN and SG mean
// Simplified and TW, HK and MO Traditional.
SystemLanguage ParseLanguageTag(std::string_view tag);

// Makes every later query answer `tag` instead of the device (the --lang option); an empty tag
// goes back to the device.
void SetDeviceLanguageOverride(std::string_view tag);
// The override's tag, or empty when the device speaks for itself.
std::string DeviceLanguageOverride();

// The override when one is set, else the current device's language; Other (logged) when the
// running app has no device.
SystemLanguage DeviceSystemLanguage();

inline bool DeviceIsKorean() {
    return DeviceSystemLanguage() == SystemLanguage::Korean;
}
