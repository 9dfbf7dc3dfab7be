/*
 * Reads the packaged colour rows into a map for lookup by skin name.
 */
#include "game/skins/ColorData.h"

#include "game/core/debug_manager.h"
#include "game/core/read_json.h"

std::map<std::string, ColorData> LoadColorMap() {
    std::map<std::string, ColorData> colorMap;
    const auto table = ReadJson::GetT<ColorDataJson>("ColorData");
    // Data is tested as well as the table, because the loop below dereferences both.
    if (table == nullptr || !table->Data) {
        DebugManager::Instance()->LogError("ColorData: no colour table; labels keep their colours");
        return colorMap;
    }
    for (const ColorData& row : *table->Data) {
        // emplace leaves an existing entry untouched and reports false.
        if (!colorMap.emplace(row.Key, row.Clone()).second)
            DebugManager::Instance()->LogError("ColorData: repeated key " + row.Key);
    }
    return colorMap;
}
