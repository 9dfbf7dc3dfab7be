#include "game/ads/MaxAdContentRating.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<MaxAdContentRating, std::string_view>, 5> kNames{{
    {MaxAdContentRating::None, "None"},
    {MaxAdContentRating::G, "G"},
    {MaxAdContentRating::PG, "PG"},
    {MaxAdContentRating::T, "T"},
    {MaxAdContentRating::MA, "MA"},
}};
}  // namespace

std::string_view MaxAdContentRatingName(MaxAdContentRating rating) {
    for (const auto& [value, name] : kNames) {
        if (value == rating)
            return name;
    }
    return "None";
}

std::optional<MaxAdContentRating> ParseMaxAdContentRating(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name)
            return value;
    }
    return std::nullopt;
}
