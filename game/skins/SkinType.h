#pragma once

#include <optional>
#include <string_view>

// Identifies a skin. The value names are the skins' resource folder names and colour-table
// keys; the numbers are what the ownership list stores.
enum class SkinType {
    unkown = 0,
    DAY = 1,
    NIGHT = 2,
    NEON = 3,
    NOTEBOOK = 4,
    CoolSummer = 5,
    OuterSpace = 6,
    Wooden = 7,
};

// The value's name exactly as the enumeration spells it ("NOTEBOOK"); "unkown" for a number
// outside the enumeration.
std::string_view SkinTypeName(SkinType type);
// The skin named `name` (exact spelling), or none.
std::optional<SkinType> SkinTypeFromName(std::string_view name);
// The skin with the number `value`, or none when no value of the enumeration has it.
std::optional<SkinType> SkinTypeFromNumber(long long value);
