#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class ValueType { Int, Float, String };

// A stored value; the alternative's index is its ValueType.
using Value = std::variant<int, float, std::string>;

// Every stored key with its value, ordered by key; looked up with string_view keys too.
using StoreValues = std::map<std::string, Value, std::less<>>;

ValueType TypeOf(const Value& value);

// "int", "float", "string".
std::string_view TypeName(ValueType type);
std::optional<ValueType> ParseTypeName(std::string_view name);

// The value as text: decimal ints, floats in the shortest form that reads back exactly ("2.4",
// "nan", "inf"), strings as they are.
std::string ValueText(const Value& value);
// Reads the text of ValueText back; nullopt unless all of `text` is a value of `type`.
std::optional<Value> ParseValue(ValueType type, std::string_view text);

}  // namespace engine
