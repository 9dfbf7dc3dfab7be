#pragma once

#include <optional>
#include <string>

#include "game/core/data_json_base.h"
#include "game/core/debug_manager.h"
#include "game/core/read_json.h"

// Small helpers of the game. A namespace, so each helper can live beside the code it serves.
namespace tool {

// Loads the table "Level" and returns the row at position `level` of its rows (0-based list
// position, not the row's level number); the table is read again on every call. None, logged
// through DebugManager, when the table is missing or has no such position. `Row` is the level
// table's row type.
template <class Row>
std::optional<Row> getLevelFromJson(int level) {
    const auto table = ReadJson::GetT<DataJsonBase<Row>>("Level");
    if (table == nullptr) {
        DebugManager::Instance()->LogError("getLevelFromJson get data error");
        return std::nullopt;
    }
    if (!table->Data || level < 0 || static_cast<size_t>(level) >= table->Data->size()) {
        DebugManager::Instance()->LogError("getLevelFromJson no row at position " +
                                           std::to_string(level));
        return std::nullopt;
    }
    return (*table->Data)[static_cast<size_t>(level)];
}

}  // namespace tool
