/*
 * Converts content ratings to names and back through one table, so both directions agree; a new
 * rating needs a row here.
 */
#include "game/ads/MaxAdContentRating.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<MaxAdContentRating, std::string_view>, 5> kRatingNames{{
    {MaxAdContentRating::None, "None"},
    {MaxAdContentRating::G, "G"},
    {MaxAdContentRating::PG, "PG"},
    {MaxAdContentRating::T, "T"},
    {MaxAdContentRating::MA, "MA"},
}};
}  // namespace

std::string_view MaxAdContentRatingName(MaxAdContentRating rating) {
    for (const auto& [value, name] : kRatingNames) {
        if (value == rating)
            return name;
    }
    // Reached only by a value with no row, which then reads as no cap.
    return "None";
}

std::optional<MaxAdContentRating> ParseMaxAdContentRating(std::string_view name) {
    for (const auto& [value, text] : kRatingNames) {
        if (text == name)
            return value;
    }
    return std::nullopt;
}
