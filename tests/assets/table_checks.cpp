/*
 * Helpers for the asset table tests: one loads a JSON table from the build-time directory, the
 * others scan a text byte by byte. The scanners keep no state and report bad input through their
 * return value, while the loader throws.
 */
#include "tests/assets/table_checks.h"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tumblorax::assets_test {

nlohmann::json LoadTable(std::string_view name) {
    const std::string path = std::string(TUMBLORAX_JSON_DIR) + "/" + std::string(name) + ".json";
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    std::stringstream text;
    text << file.rdbuf();
    // The parser's own message does not name the file, so it is rethrown with the path in front.
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

bool IsColorText(std::string_view text) {
    if (text.empty() || text.front() != '#')
        return false;
    const std::string_view digits = text.substr(1);
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return false;
    for (const char c : digits) {
        // The cast is needed because isxdigit is undefined for negative values, which bytes above
        // 0x7F give where char is signed.
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

std::optional<std::vector<std::string>> Placeholders(std::string_view text) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A closing brace met here lies outside a placeholder, so it is valid only as half of a
        // doubled pair.
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('}', i);
        if (close == std::string_view::npos)
            return std::nullopt;
        const std::string_view body = text.substr(i + 1, close - i - 1);
        // For "{0:N0}" the body is "0:N0". In "{0{1}}" the first closing brace yields "0{1", and
        // the inner opening brace rejects it.
        if (body.empty() || !std::isdigit(static_cast<unsigned char>(body.front())) ||
            body.find('{') != std::string_view::npos) {
            return std::nullopt;
        }
        found.emplace_back(text.substr(i, close - i + 1));
        // The loop increment then steps past the closing brace, which would otherwise be read as a
        // stray one.
        i = close;
    }
    return found;
}

bool HasCjkIdeograph(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 1;
        std::uint32_t code = lead;
        // The lead byte gives the sequence length and the top bits of the code point. Tests run
        // from the highest threshold down, since each lower one also matches the longer forms.
        if (lead >= 0xF0) {
            length = 4;
            code = lead & 0x07u;
        } else if (lead >= 0xE0) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xC0) {
            length = 2;
            code = lead & 0x1Fu;
        }
        // The length check stops a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        }
        // For example, bytes E4 B8 AD give 4, then 0x138, then 0x4E2D, which is inside the first
        // range.
        if ((code >= 0x4E00 && code <= 0x9FFF) || (code >= 0x3400 && code <= 0x4DBF))
            return true;
        i += length;
    }
    return false;
}

}  // namespace tumblorax::assets_test
