#include "game/panels/SettingsPanel.h"

#include <string>

#include "engine/scene/text_label.h"
#include "game/localization/LocalText.h"
#include "game/progress/ComfortSettings.h"
#include "game/progress/GameDataManager.h"

namespace {

std::string OnOff(bool on) {
    return LocalText(on ? "ON" : "OFF");
}

}  // namespace

std::string SettingsPanel::ValueText(Row row) {
    const ComfortSettings& comfort = *ComfortSettings::instance();
    const GameDataManager* data = GameDataManager::Instance();
    switch (row) {
        case Language:
            // Each language is named in itself, so a player can find theirs in any language.
            return comfort.Language().empty() ? LocalText("DEVICELANGUAGE")
                                              : LocalText("LANGNAME_" + comfort.Language());
        case Sound:
            return OnOff(data == nullptr || data->Audio());
        case Shake:
            return OnOff(data == nullptr || data->PhoneShake());
        case Pace:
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

void SettingsPanel::Choose(Row row) {
    if (row < 0 || row >= kRows || !m_Choose[row])
        return;
    m_Choose[row]();
    Refresh();
}
