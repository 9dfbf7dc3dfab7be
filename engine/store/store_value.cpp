/*
 * Turns typed values into text and back, and converts between the kinds where nothing doubtful is
 * involved. Numbers are read strictly: a parse that fails or leaves characters over gives nullopt
 * instead of a partial result. Stored rows try that strict reading first and fall back to a
 * decimal reading for ints alone, and the int and float conversions share the same helpers. The
 * functions keep no state between calls, so they may be called in any order.
 */
#include "engine/store/store_value.h"

#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// The order must match ValueType and the alternatives of Value, because the functions below turn
// an index straight into a type and back.
constexpr std::array<std::string_view, 3> kTypeNames = {"int", "float", "string"};

template <typename Number>
std::optional<Value> ParseNumber(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    // Both tests are needed: "12abc" parses as 12 without an error but stops at the "a", while
    // empty or out-of-range text sets the error.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return Value(number);
}

template <typename Number>
std::string NumberText(Number number) {
    // The longest int, "-2147483648", takes 11 characters and a shortest-form float fits too.
    // std::to_chars writes no terminator, so the string is built from the returned end.
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    return std::string(buffer.data(), result.ptr);
}

std::optional<int> IntegralNumber(double number) {
    // The range is tested before the cast because converting a double outside int's range is
    // undefined. A double holds both limits exactly, so 2147483647.0 passes and 2147483648.0 does
    // not.
    if (!std::isfinite(number) || std::trunc(number) != number || number < INT_MIN ||
        number > INT_MAX)
        return std::nullopt;
    return static_cast<int>(number);
}

// The int that a decimal text such as "4321.0" plainly is.
std::optional<int> IntegralNumber(std::string_view text) {
#ifdef __EMSCRIPTEN__
    // The browser build's C++ library has no floating-point charconv: strtod held to
    // from_chars's rules (no leading space or '+', no hexadecimal).
    const std::string copy(text);
    // Empty text has to be refused here: strtod would consume nothing, stop at the end of the copy
    // and pass the check below as 0.
    if (copy.empty() || copy.find_first_of(" \t\n\r\f\v+xX") != std::string::npos)
        return std::nullopt;
    char* stop = nullptr;
    const double number = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size())
        return std::nullopt;
#else
    double number = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end)
        return std::nullopt;
#endif
    return IntegralNumber(number);
}

#ifdef __EMSCRIPTEN__
// The browser build's C++ library has no floating-point charconv. These give the same
// answers: the shortest text that reads back exactly, and strtof held to from_chars's rules
// (no leading space or '+', no hexadecimal).
template <>
std::optional<Value> ParseNumber<float>(std::string_view text) {
    const std::string copy(text);
    if (copy.empty() || copy.find_first_of(" \t\n\r\f\v+xX") != std::string::npos)
        return std::nullopt;
    char* stop = nullptr;
    const float number = std::strtof(copy.c_str(), &stop);
    if (stop != copy.c_str() + copy.size())
        return std::nullopt;
    return Value(number);
}

template <>
std::string NumberText<float>(float number) {
    // NaN compares unequal even to itself, so the round-trip test below could not succeed for it.
    if (std::isnan(number))
        return std::signbit(number) ? "-nan" : "nan";
    if (std::isinf(number))
        return number < 0 ? "-inf" : "inf";
    std::array<char, 32> buffer{};
    // Nine significant digits are enough for any float to read back exactly, so the first match is
    // the shortest. For 2.4, one digit gives "2", which fails, and two give "2.4", which ends the
    // loop.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer.data(), buffer.size(), "%.*g", digits, static_cast<double>(number));
        if (std::strtof(buffer.data(), nullptr) == number)
            break;
    }
    return buffer.data();
}
#endif

}  // namespace

ValueType TypeOf(const Value& value) {
    return static_cast<ValueType>(value.index());
}

std::string_view TypeName(ValueType type) {
    // A number outside the enum makes at() throw std::out_of_range instead of reading past the
    // table.
    return kTypeNames.at(static_cast<size_t>(type));
}

std::optional<ValueType> ParseTypeName(std::string_view name) {
    for (size_t i = 0; i < kTypeNames.size(); ++i) {
        if (kTypeNames[i] == name)
            return static_cast<ValueType>(i);
    }
    return std::nullopt;
}

std::string ValueText(const Value& value) {
    if (const int* number = std::get_if<int>(&value))
        return NumberText(*number);
    if (const float* number = std::get_if<float>(&value))
        return NumberText(*number);
    return std::get<std::string>(value);
}

std::optional<Value> ParseValue(ValueType type, std::string_view text) {
    switch (type) {
        case ValueType::Int:
            return ParseNumber<int>(text);
        case ValueType::Float:
            return ParseNumber<float>(text);
        case ValueType::String:
            // Every text is a valid string, the empty one included, so this case cannot fail.
            return Value(std::string(text));
    }
    return std::nullopt;
}

std::optional<Value> ParseStoredRow(std::string_view typeName, std::string_view text) {
    std::string lower(typeName);
    // std::tolower is undefined for negative values, which a plain char may hold for non-ASCII
    // bytes, hence the cast to unsigned char first.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::optional<ValueType> type = ParseTypeName(lower);
    if (!type)
        return std::nullopt;
    if (std::optional<Value> exact = ParseValue(*type, text))
        return exact;
    if (*type != ValueType::Int)
        return std::nullopt;
    // "4321.0" lands here because the int parse stops at the point; read as a double it is
    // integral and gives 4321. "4321.5" has a fraction and gives nullopt.
    std::optional<int> integral = IntegralNumber(text);
    return integral ? std::optional<Value>(*integral) : std::nullopt;
}

std::optional<int> AsInt(const Value& value) {
    if (const int* number = std::get_if<int>(&value))
        return *number;
    // Widening to double is exact and keeps the range test exact: as a float, INT_MAX would round
    // up to 2147483648 and let that value through.
    if (const float* number = std::get_if<float>(&value))
        return IntegralNumber(static_cast<double>(*number));
    return IntegralNumber(std::get<std::string>(value));
}

std::optional<float> AsFloat(const Value& value) {
    if (const float* number = std::get_if<float>(&value))
        return *number;
    // Ints beyond 2^24 may round to the nearest float: 16777217 becomes 16777216.
    if (const int* number = std::get_if<int>(&value))
        return static_cast<float>(*number);
    std::optional<Value> parsed = ParseValue(ValueType::Float, std::get<std::string>(value));
    return parsed ? std::optional<float>(std::get<float>(*parsed)) : std::nullopt;
}

std::string EscapedText(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            // The backslash is escaped as well, so that a real tab and the two characters "\t" in
            // a text print differently.
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                // Without the cast, bytes of 0x80 and above would be negative where char is signed
                // and would be escaped, breaking up UTF-8 text.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    // Room for the backslash, the "x", two hex digits and the terminator: byte
                    // 0x1b becomes "\x1b".
                    char code[5];
                    std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(c));
                    escaped += code;
                } else {
                    escaped += c;
                }
        }
    }
    return escaped;
}

}  // namespace engine
