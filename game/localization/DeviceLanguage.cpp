/*
 * Turns a language tag into a SystemLanguage, taking the tag from a stored override when one is
 * set and from the current device otherwise. The tag is split into lower-case subtags: the first
 * picks the language, and for Chinese the later ones pick the variant. No result is cached, so a
 * changed override shows at the next query.
 */
#include "game/localization/DeviceLanguage.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/device/device.h"

namespace {

std::optional<std::string>& Override() {
    static std::optional<std::string> tag;
    return tag;
}

// The tag's subtags in lower case, split at '-' and '_'.
std::vector<std::string> Subtags(std::string_view tag) {
    // Starting with one empty part keeps front() valid for an empty tag, which then classifies as
    // Other.
    std::vector<std::string> parts(1);
    for (char c : tag) {
        if (c == '-' || c == '_') {
            parts.emplace_back();
        } else {
            parts.back().push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return parts;
}

SystemLanguage ChineseVariant(const std::vector<std::string>& subtags) {
    auto has = [&](std::string_view subtag) {
        // The search skips the language subtag itself.
        return std::find(subtags.begin() + 1, subtags.end(), subtag) != subtags.end();
    };
    // Script is tested before region: "zh-Hans-HK" gives Simplified, though "zh-HK" gives
    // Traditional.
    if (has("hans"))
        return SystemLanguage::ChineseSimplified;
    if (has("hant"))
        return SystemLanguage::ChineseTraditional;
    if (has("cn") || has("sg"))
        return SystemLanguage::ChineseSimplified;
    if (has("tw") || has("hk") || has("mo"))
        return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage ParseLanguageTag(std::string_view tag) {
    const auto subtags = Subtags(tag);
    const std::string& language = subtags.front();
    if (language == "zh")
        return ChineseVariant(subtags);
    if (language == "ko")
        return SystemLanguage::Korean;
    if (language == "en")
        return SystemLanguage::English;
    return SystemLanguage::Other;
}

void SetDeviceLanguageOverride(std::string_view tag) {
    // A stored empty tag would parse as Other and hide the device's language, so it clears the
    // override instead.
    if (tag.empty())
        Override().reset();
    else
        Override() = std::string(tag);
}

std::string DeviceLanguageOverride() {
    return Override().value_or("");
}

SystemLanguage DeviceSystemLanguage() {
    if (Override())
        return ParseLanguageTag(*Override());
    if (!engine::HasCurrent() || engine::Current().device == nullptr) {
        engine::log::Error("DeviceSystemLanguage: the app has no device; taking another language");
        return SystemLanguage::Other;
    }
    return ParseLanguageTag(engine::Current().device->SystemLanguage());
}
