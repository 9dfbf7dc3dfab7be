/*
 * Loads the authored panel table and answers lookups by scanning in order, so the first of two
 * equal names wins. A failed load gives an empty layout, on which Find logs and returns null.
 */
#include "game/scene/panel_layout.h"

#include "engine/base/log.h"
#include "game/core/read_json.h"

float PanelLayoutRow::Setting(std::string_view name, float fallback) const {
    for (const LayoutSetting& setting : Settings) {
        if (setting.Name == name)
            return setting.Value;
    }
    return fallback;
}

const PanelLayoutRow* PanelLayout::Find(std::string_view name) const {
    for (const PanelLayoutRow& row : Panels) {
        // The result points into Panels, so the layout must outlive it.
        if (row.Name == name)
            return &row;
    }
    engine::log::Error("PanelLayout: no panel " + std::string(name));
    return nullptr;
}

PanelLayout LoadPanelLayout() {
    auto table = ReadJson::GetT<PanelLayout>("PanelLayout");
    if (table == nullptr) {
        engine::log::Error("PanelLayout: the table is missing or broken; the panels are empty");
        return {};
    }
    return std::move(*table);
}

engine::Vec3 ToVec3(const std::vector<float>& v, engine::Vec3 fallback) {
    if (v.size() < 2)
        return fallback;
    // [10, 20] gives (10, 20, 0); numbers past the third are ignored.
    return {v[0], v[1], v.size() > 2 ? v[2] : 0.0f};
}
