#pragma once

#include <string>
#include <vector>

#include "engine/store/settings_store.h"

namespace testing_support {

// Bricks per column, row 0 (the top) first.
using Columns = std::vector<std::vector<int>>;

// Stores `columns` as an unfinished round's board: the column texts under "0" to "4" and their
// brick count.
inline void StoreColumns(engine::SettingsStore& store, const Columns& columns) {
    int count = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
        std::string text;
        for (int value : columns[c])
            text += (text.empty() ? "" : ":") + std::to_string(value);
        store.SetString(std::to_string(c), text);
        count += static_cast<int>(columns[c].size());
    }
    store.SetInt("BRICKCOUNT", count);
}

}  // namespace testing_support
