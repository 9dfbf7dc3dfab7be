#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The stored list form: decimal numbers joined by ":" (the empty text is the empty list).

// The pieces of `text` split at ":", empty pieces included ("" gives no pieces).
std::vector<std::string_view> SplitStoredList(std::string_view text);
// A piece as a decimal int (optional leading "-", digits only, in range), or none.
std::optional<int> ParseStoredInt(std::string_view piece);
// The values joined by ":".
std::string JoinStoredList(const std::vector<int>& values);
