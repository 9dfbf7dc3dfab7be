#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/store/store_value.h"

namespace engine::web {

// The settings store's values as one text, so that a whole batch is written by one setItem:
//   {"format":1,"entries":[["KEY","int","3"],["KEY2","string","text"],...]}
// Values are in their ValueText form, so floats read back exactly.
std::string EncodeStoreRecord(const StoreValues& values);
// The values of a record; none for text that is not a whole, well-formed record.
std::optional<StoreValues> DecodeStoreRecord(std::string_view text);

}  // namespace engine::web
