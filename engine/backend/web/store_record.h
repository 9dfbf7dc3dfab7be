#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/store_value.h"

namespace engine::web {

// The settings store's values as one text, so that a whole batch is written by one setItem:
//   {"format":1,"entries":[["KEY","int","3"],["KEY2","string","text"],...]}
// Values are in their ValueText form, so floats read back exactly.
std::string EncodeStoreRecord(const StoreValues& values);
struct DecodedRecord {
    StoreValues values;  // every entry that holds a value of its type
    // The entries that do not, as "KEY<TAB>TYPE<TAB>VALUE" lines (EscapedText; a part that is
    // not a text shows as "(not a text)"), for keeping aside before the record is rewritten.
    std::vector<std::string> unusable;
};

// The entries of a record; none for text that is not a record at all (not JSON, another
// format, no list of entries). One unusable entry leaves the others readable.
std::optional<DecodedRecord> DecodeStoreRecord(std::string_view text);

}  // namespace engine::web
