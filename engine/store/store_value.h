#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/log.h"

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

// Reads a stored row that may have been written by hand or by another tool: the type name in
// any letter case, and for an int a decimal number with an integral value in range ("4321.0").
// Nullopt when the row holds no value of its type.
std::optional<Value> ParseStoredRow(std::string_view typeName, std::string_view text);

// The int that `value` plainly is: an int, or a float or text with an integral value in range.
std::optional<int> AsInt(const Value& value);
// The float that `value` plainly is: a float, an int, or a text holding a number.
std::optional<float> AsFloat(const Value& value);

// `text` with backslash escapes for "\\", tabs, line breaks and other control characters, so
// that it takes one line.
std::string EscapedText(std::string_view text);

// LoggedText (engine/base/log.h) cuts stored texts for log messages.
using log::LoggedText;

}  // namespace engine
