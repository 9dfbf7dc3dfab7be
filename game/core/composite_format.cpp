/*
 * Expands numbered placeholders in a text. CompositeFormat scans from left to right and hands the
 * body between braces to Expand, which splits it into index, alignment and format, renders the
 * argument and pads it. Failure travels back as an empty optional, and the scanner then copies the
 * brace literally, so a malformed item does not stop the expansion.
 */
#include "game/core/composite_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

std::string WithGrouping(std::string digits) {
    // `digits`: an optional '-', integer digits, then an optional fraction starting with '.'.
    const size_t begin = (!digits.empty() && digits[0] == '-') ? 1 : 0;
    size_t end = digits.find('.');
    if (end == std::string::npos)
        end = digits.size();
    // Works from the right, so positions still to be visited stay valid: -1234567.50 becomes
    // -1234,567.50, then -1,234,567.50. The bound begin + 3 prevents a comma at the front or right
    // after the sign.
    for (size_t i = end; i > begin + 3; i -= 3)
        digits.insert(i - 3, 1, ',');
    return digits;
}

#ifdef __EMSCRIPTEN__
// The browser build's C++ library has no floating-point to_chars; printf gives the same text.
std::string Fixed(double value, int decimals) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text(buffer);
    if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-')
        text.erase(0, 1);
    return text;
}

std::string Shortest(double value) {
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char buffer[64];
    // Tries growing precision until the text reads back as the same double; 17 significant digits
    // are enough for any finite one, and 0.1 stops at the first try.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    return buffer;
}
#else
std::string Fixed(double value, int decimals) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // The buffer can be too small: 1.7e308 with 99 decimals needs 409 characters, and the result
    // is then to_string's six decimals.
    if (result.ec != std::errc())
        return std::to_string(value);
    std::string text(buffer, result.ptr);
    // A small negative that rounds to zero loses its sign: -0.001 with 2 decimals gives 0.00, not
    // -0.00.
    if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-')
        text.erase(0, 1);
    return text;
}

std::string Shortest(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
#endif

// Formats a number with a format such as "N0", "F2", "D5"; unknown formats give plain text.
std::string FormatNumber(const std::variant<std::string, int64_t, double>& value,
                         std::string_view format) {
    // The value must not hold text, or the get below throws; FormatArgument returns texts before
    // calling this.
    const bool isInteger = std::holds_alternative<int64_t>(value);
    const double asDouble =
        isInteger ? static_cast<double>(std::get<int64_t>(value)) : std::get<double>(value);
    const std::string plain =
        isInteger ? std::to_string(std::get<int64_t>(value)) : Shortest(asDouble);
    if (format.empty())
        return plain;
    std::optional<int> digits;
    if (format.size() > 1) {
        int parsed = 0;
        const auto [ptr, ec] =
            std::from_chars(format.data() + 1, format.data() + format.size(), parsed);
        // The digit count must fill the rest of the format: N2x gives plain text, and so does a
        // count over 99.
        if (ec != std::errc() || ptr != format.data() + format.size() || parsed > 99)
            return plain;
        digits = parsed;
    }
    switch (format[0]) {
        case 'N':
        case 'n':
            // Skips the double, which cannot hold every integer beyond 2^53 exactly.
            if (isInteger && digits.value_or(2) == 0)
                return WithGrouping(plain);
            return WithGrouping(Fixed(asDouble, digits.value_or(2)));
        case 'F':
        case 'f':
            if (isInteger && digits.value_or(2) == 0)
                return plain;
            return Fixed(asDouble, digits.value_or(2));
        case 'D':
        case 'd': {
            if (!isInteger)
                return plain;
            const int64_t v = std::get<int64_t>(value);
            // Pads the digits without the sign, so -42 with D5 gives -00042. Cutting the sign from
            // the text avoids negating the lowest int64, which would overflow.
            std::string magnitude = plain.substr(v < 0 ? 1 : 0);
            if (static_cast<int>(magnitude.size()) < digits.value_or(0)) {
                magnitude.insert(0, static_cast<size_t>(*digits) - magnitude.size(), '0');
            }
            return (v < 0 ? "-" : "") + magnitude;
        }
        default:
            return plain;
    }
}

std::string FormatArgument(const FormatArg& arg, std::string_view format) {
    if (const auto* text = std::get_if<std::string>(&arg.Value()))
        return *text;
    return FormatNumber(arg.Value(), format);
}

bool ParseInt(std::string_view text, int& out) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // On failure out may already be changed: 12x stores 12 and returns false.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// Expands the format item body "index[,alignment][:format]"; none when it is malformed or
// names a missing argument.
std::optional<std::string> Expand(std::string_view body, std::span<const FormatArg> args) {
    std::string_view format;
    // The colon is split off first so that a comma inside the format is not read as an alignment.
    if (const size_t colon = body.find(':'); colon != std::string_view::npos) {
        format = body.substr(colon + 1);
        body = body.substr(0, colon);
    }
    int alignment = 0;
    if (const size_t comma = body.find(','); comma != std::string_view::npos) {
        if (!ParseInt(body.substr(comma + 1), alignment))
            return std::nullopt;
        body = body.substr(0, comma);
    }
    int index = 0;
    if (!ParseInt(body, index) || index < 0 || static_cast<size_t>(index) >= args.size()) {
        return std::nullopt;
    }
    std::string text = FormatArgument(args[static_cast<size_t>(index)], format);
    // Width is in bytes, so a two-byte UTF-8 letter counts as two; longer text is not cut.
    const size_t width = static_cast<size_t>(std::abs(alignment));
    if (text.size() < width) {
        if (alignment > 0) {
            text.insert(0, width - text.size(), ' ');
        } else {
            text.append(width - text.size(), ' ');
        }
    }
    return text;
}

}  // namespace

std::string CompositeFormat(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Tested before items, so {{0}} yields {0} and no argument is looked up.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            const size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos) {
                if (auto text = Expand(format.substr(i + 1, close - i - 1), args)) {
                    out += *text;
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a failed item only its opening brace is copied and the scan resumes right behind
        // it, so {x{0} still expands the inner {0}.
        out += c;
        ++i;
    }
    return out;
}
