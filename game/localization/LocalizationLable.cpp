/*
 * Fills the object's text label on a language change: Localization supplies the text,
 * WithLineBreaks turns its stored breaks into real ones, and the font size may then follow the
 * device's language.
 */
#include "game/localization/LocalizationLable.h"

#include <string_view>

#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/localization/DeviceLanguage.h"
#include "game/localization/Localization.h"

namespace {

// Stored texts write a line break as the two characters backslash and n.
std::string WithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bounds test keeps a lone backslash at the end as it is; the four characters a\nb
        // come out as three.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace

void LocalizationLable::OnChangeLanguage() {
    auto* label = Owner().GetComponent<engine::TextLabel>();
    if (label == nullptr)
        return;
    label->text = WithLineBreaks(Localization::instance()->GetLable(key, value, sheetIndex));
    if (!isFontModefy)
        return;
    // The size depends on the device's language, while the text follows the game's current one.
    const SystemLanguage device = DeviceSystemLanguage();
    if (device != SystemLanguage::Chinese && device != SystemLanguage::ChineseSimplified)
        label->fontSize = EnFontSize;
}
