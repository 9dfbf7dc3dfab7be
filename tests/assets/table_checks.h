#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tumblorax::assets_test {

// Parses the packaged table Json/<name>.json; throws with the file path when it cannot be read
// or is not valid JSON.
nlohmann::json LoadTable(std::string_view name);

// True for "#" followed by 3, 4, 6 or 8 hexadecimal digits (RGB, RGBA, RRGGBB, RRGGBBAA).
bool IsColorText(std::string_view text);

// The composite-format placeholders of a text ("{0}", "{1:N0}", ...) in order of appearance;
// "{{" and "}}" are literal braces. Empty when a brace is unbalanced or a placeholder does not
// start with an argument index.
std::optional<std::vector<std::string>> Placeholders(std::string_view text);

// True when the UTF-8 text holds at least one CJK ideograph.
bool HasCjkIdeograph(std::string_view text);

}  // namespace tumblorax::assets_test
