/*
 * Reads the round's settings and drops next-value rows that cannot be used, so a bad row costs
 * only itself while an unreadable table gives way to RoundTable's defaults.
 */
#include "game/round/RoundTables.h"

#include <string>

#include "engine/base/log.h"
#include "game/core/read_json.h"

namespace {

bool IsPowerOfTwo(int value) {
    // Clearing the lowest set bit of a power of two leaves nothing: 8 & 7 is 0, but 6 & 5 is 4.
    // The first test keeps out 1, zero and negatives.
    return value >= 2 && (value & (value - 1)) == 0;
}

}  // namespace

void DropUnusableNextValues(RoundTable& table) {
    std::erase_if(table.ValueList, [](const RoundTable::NextValueRow& row) {
        // A weight of zero is kept.
        if (IsPowerOfTwo(row.Value) && row.Per >= 0)
            return false;
        engine::log::Error("BoardSettings: next value " + std::to_string(row.Value) +
                           " with weight " + std::to_string(row.Per) + " is left out");
        return true;
    });
}

RoundTable LoadRoundTable() {
    auto table = ReadJson::GetT<RoundTable>("BoardSettings");
    if (table == nullptr) {
        engine::log::Error(
            "BoardSettings: the table is missing or broken; the built-in round "
            "settings are used");
        return {};
    }
    DropUnusableNextValues(*table);
    return *table;
}
