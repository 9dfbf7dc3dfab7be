#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// One argument of a composite format: a text, an integer or a floating-point number.
class FormatArg {
  public:
    FormatArg(std::string_view text) : value_(std::string(text)) {}
    FormatArg(const char* text) : value_(std::string(text)) {}
    FormatArg(const std::string& text) : value_(text) {}
    FormatArg(bool value) : value_(std::string(value ? "True" : "False")) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) FormatArg(I value) : value_(static_cast<int64_t>(value)) {}
    template <std::floating_point F>
    FormatArg(F value) : value_(static_cast<double>(value)) {}

    const std::variant<std::string, int64_t, double>& Value() const { return value_; }

  private:
    std::variant<std::string, int64_t, double> value_;
};

// Composite formatting: "{0} of {1}" takes the arguments by index. A format item is
// {index[,alignment][:format]}; a positive alignment pads on the left, a negative one on the
// right; "{{" and "}}" are literal braces. Number formats (letter case ignored, optional digit
// count): N (thousands grouping, default 2 decimals: "{0:N0}" gives "12,345"), F (fixed,
// default 2 decimals), D (integers, zero-padded to the digit count). Texts ignore the format.
// A format item that is malformed or names a missing argument stays in the result as written.
std::string CompositeFormat(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string CompositeFormat(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg("")};  // never empty
    return CompositeFormat(format, std::span<const FormatArg>(list, sizeof...(Args)));
}
