/*
 * Splits and joins the ":"-separated lists used in stored texts, and parses single pieces
 * strictly. The pieces are views into the caller's text, so that text must outlive them.
 */
#include "game/progress/StoredList.h"

#include <charconv>

std::vector<std::string_view> SplitStoredList(std::string_view text) {
    std::vector<std::string_view> pieces;
    if (text.empty())
        return pieces;
    size_t start = 0;
    while (true) {
        const size_t colon = text.find(':', start);
        // The rest after the last colon is always a piece, even when empty, so "8:" gives "8" and
        // "".
        if (colon == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, colon - start));
        start = colon + 1;
    }
}

std::optional<int> ParseStoredInt(std::string_view piece) {
    if (piece.empty() || piece.front() == '+')
        return std::nullopt;
    int value = 0;
    const char* end = piece.data() + piece.size();
    const auto [ptr, error] = std::from_chars(piece.data(), end, value);
    // from_chars stops at the first character that is no digit, so "12a" is refused by the ptr
    // check. A number outside int sets error.
    if (error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::string JoinStoredList(const std::vector<int>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ':';
        text += std::to_string(values[i]);
    }
    return text;
}
