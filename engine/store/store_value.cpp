#include "engine/store/store_value.h"

#include <array>
#include <charconv>

namespace engine {
namespace {

constexpr std::array<std::string_view, 3> kTypeNames = {"int", "float", "string"};

template <typename Number>
std::optional<Value> ParseNumber(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return Value(number);
}

template <typename Number>
std::string NumberText(Number number) {
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

ValueType TypeOf(const Value& value) {
    return static_cast<ValueType>(value.index());
}

std::string_view TypeName(ValueType type) {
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
            return Value(std::string(text));
    }
    return std::nullopt;
}

}  // namespace engine
