/*
 * Builds a text once, without following later changes: a Korean device tries the Korean table
 * first, and a key missing there falls through to sheet 0 in the current table language.
 */
#include "game/localization/LocalText.h"

#include <algorithm>

#include "game/core/composite_format.h"
#include "game/localization/DeviceLanguage.h"
#include "game/localization/KoreanLabels.h"
#include "game/localization/Localization.h"

std::string LocalText(std::string_view key, std::string_view value) {
    if (DeviceIsKorean()) {
        if (const std::string* korean = KoreanLabels::Shared().Find(key)) {
            std::string text = CompositeFormat(*korean, value);
            std::replace(text.begin(), text.end(), '/', '\n');
            return text;
        }
    }
    return Localization::instance()->GetLable(key, value, 0);
}
