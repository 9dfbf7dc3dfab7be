/*
 * Loads the Korean label table into a map and attaches its texts to scene labels. AddLocalizedText
 * always adds a LocalizationLable, but adds a localizationControl only for a key that has a Korean
 * text.
 */
#include "game/localization/KoreanLabels.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/core/debug_tool.h"
#include "game/core/read_json.h"
#include "game/localization/LocalizationLable.h"
#include "game/localization/localizationControl.h"

KoreanLabels KoreanLabels::Load() {
    KoreanLabels labels;
    const auto table = ReadJson::GetT<KoreanLabelsJson>("KoreanLabels");
    if (!table || !table->Data) {
        engine::log::Error("KoreanLabels: no Korean texts; Korean devices see the English ones");
        return labels;
    }
    for (const KoreanLabelData& row : *table->Data) {
        if (!labels.m_Texts.emplace(row.Key, row.Ko).second)
            DebugTool::Error("KoreanLabels Same Key : " + row.Key);
    }
    return labels;
}

const KoreanLabels& KoreanLabels::Shared() {
    // Initialised once, on the first call; an empty result of a failed load is kept as well, and
    // the table isn't read again.
    static const KoreanLabels shared = Load();
    return shared;
}

const std::string* KoreanLabels::Find(std::string_view key) const {
    // The map is keyed by std::string, so the view has to be copied for the lookup.
    const auto it = m_Texts.find(std::string(key));
    return it == m_Texts.end() ? nullptr : &it->second;
}

LocalizationLable& AddLocalizedText(engine::SceneObject& object, std::string_view key,
                                    const KoreanLabels& korean, int sheetIndex) {
    auto& lable = object.AddComponent<LocalizationLable>();
    lable.key = key;
    lable.sheetIndex = sheetIndex;
    if (const std::string* text = korean.Find(key)) {
        auto& control = object.AddComponent<localizationControl>();
        // Slot 0 holds the key and slot 1 the Korean text.
        control.text = {std::string(key), *text};
    }
    return lable;
}
