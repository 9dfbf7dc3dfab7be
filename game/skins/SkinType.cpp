/*
 * Converts skins to and from their names and numbers by searching one shared table.
 */
#include "game/skins/SkinType.h"

#include <array>
#include <utility>

namespace {

// A new skin needs a row here and a larger array size; without its row it is named "unkown" and
// cannot be found by name or number.
constexpr std::array<std::pair<SkinType, std::string_view>, 8> kSkinNames{{
    {SkinType::unkown, "unkown"},
    {SkinType::DAY, "DAY"},
    {SkinType::NIGHT, "NIGHT"},
    {SkinType::NEON, "NEON"},
    {SkinType::NOTEBOOK, "NOTEBOOK"},
    {SkinType::CoolSummer, "CoolSummer"},
    {SkinType::OuterSpace, "OuterSpace"},
    {SkinType::Wooden, "Wooden"},
}};

}  // namespace

std::string_view SkinTypeName(SkinType type) {
    for (const auto& [value, name] : kSkinNames) {
        if (value == type)
            return name;
    }
    return "unkown";
}

std::optional<SkinType> SkinTypeFromName(std::string_view name) {
    for (const auto& [value, valueName] : kSkinNames) {
        if (valueName == name)
            return value;
    }
    return std::nullopt;
}

std::optional<SkinType> SkinTypeFromNumber(long long value) {
    for (const auto& [type, name] : kSkinNames) {
        // Comparing as long long avoids narrowing the input, so 4294967297 does not wrap round to
        // 1 and pass for DAY.
        if (static_cast<long long>(type) == value)
            return type;
    }
    return std::nullopt;
}
