#pragma once

#include <optional>
#include <string_view>

// The content rating cap sent with every main-network request.
enum class MaxAdContentRating { None = 0, G = 1, PG = 2, T = 3, MA = 4 };

// "G", "PG", "T" or "MA"; "None" for no cap.
std::string_view MaxAdContentRatingName(MaxAdContentRating rating);
// The rating of that name, or none for an unknown name.
std::optional<MaxAdContentRating> ParseMaxAdContentRating(std::string_view name);
