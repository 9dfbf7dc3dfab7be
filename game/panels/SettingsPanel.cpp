/*
 * Fills the settings rows' buttons with their current values and passes a press on to the action
 * bound to that row. The panel keeps no copy of a setting: ValueText reads ComfortSettings and
 * GameDataManager each time, so Choose runs the action first and Refresh then shows what it left.
 */
#include "game/panels/SettingsPanel.h"

#include <string>

#include "engine/scene/text_label.h"
#include "game/localization/LocalText.h"
#include "game/panels/EscapeKey.h"
#include "game/panels/GameUIManager.h"
#include "game/progress/ComfortSettings.h"
#include "game/progress/GameDataManager.h"

namespace {

// Each language named in itself, so a player finds theirs whatever the game shows now.
std::string SelfName(const std::string& tag) {
    if (tag == "zh-Hans")
        return "简体中文";
    if (tag == "zh-Hant")
        return "繁體中文";
    if (tag == "ko")
        return "한국어";
    // Any tag not listed above is shown as English.
    return "English";
}

std::string OnOff(bool on) {
    return LocalText(on ? "ON" : "OFF");
}

}  // namespace

std::string SettingsPanel::ValueText(Row row) {
    const ComfortSettings& comfort = *ComfortSettings::instance();
    const GameDataManager* data = GameDataManager::Instance();
    switch (row) {
        case Language:
            return comfort.Language().empty() ? LocalText("DEVICELANGUAGE")
                                              : SelfName(comfort.Language());
        case Sound:
            // Without a data manager, sound and shake read as on.
            return OnOff(data == nullptr || data->Audio());
        case Shake:
            return OnOff(data == nullptr || data->PhoneShake());
        case Pace:
            // The key ends in the enum's number, so value 1 looks up PACE_1; renumbering the enum
            // changes which words are shown.
            return LocalText("PACE_" + std::to_string(static_cast<int>(comfort.Pace())));
        case LargeText:
            return OnOff(comfort.LargeText());
        case Shapes:
            return LocalText(comfort.ValueShapes() ? "SHAPES_1" : "SHAPES_0");
        case kRows:
            break;
    }
    return {};
}

void SettingsPanel::Refresh() {
    for (int row = 0; row < kRows; ++row) {
        if (m_Values[row] != nullptr)
            m_Values[row]->text = ValueText(static_cast<Row>(row));
    }
}

void SettingsPanel::Update(float) {
    if (EscapeCloses(*this))
        GameUIManager::Instance()->CloseSettingsPanel(nullptr, 0);
}

void SettingsPanel::Choose(Row row) {
    // The range is tested first, so kRows or a stray value never indexes the array; an unbound row
    // does nothing.
    if (row < 0 || row >= kRows || !m_Choose[row])
        return;
    m_Choose[row]();
    // Every row is read again, since a change of language alters the words of the others too.
    Refresh();
}
