/*
 * Turns command-line words into a BaselineOptions, starting from the struct's defaults and
 * overwriting what is named. The parser walks the words in pairs of name and value, with
 * --offscreen standing alone, and ParseCount checks the numbers. The first problem ends the walk
 * with a message and no options.
 */
#include "bench/sdl_baseline/baseline_options.h"

#include <charconv>

namespace {

// A whole decimal number from `min` up.
template <class T>
bool ParseCount(const std::string& text, T min, T& out) {
    T value{};
    // The whole text must be used up, so "12x" and an empty value fail, as does a number too large
    // for T. On failure out is left alone.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min)
        return false;
    out = value;
    return true;
}

}  // namespace

std::optional<BaselineOptions> ParseBaselineOptions(const std::vector<std::string>& args,
                                                    std::string& error) {
    BaselineOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--offscreen") {
            options.offscreen = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = "unknown option or missing value: " + name;
            return std::nullopt;
        }
        // Steps past the value, so the loop goes on at the next name. A repeated option keeps its
        // last value.
        const std::string& value = args[++i];
        bool ok = true;
        if (name == "--frames") {
            ok = ParseCount(value, 1L, options.frames);
        } else if (name == "--quads") {
            ok = ParseCount(value, 0, options.quads);
        } else if (name == "--labels") {
            ok = ParseCount(value, 0, options.labels);
        } else if (name == "--width") {
            ok = ParseCount(value, 1, options.width);
        } else if (name == "--height") {
            ok = ParseCount(value, 1, options.height);
        } else if (name == "--sprite") {
            options.spritePath = value;
        } else if (name == "--font") {
            options.fontPath = value;
        } else {
            error = "unknown option: " + name;
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value for " + name + ": " + value;
            return std::nullopt;
        }
    }
    return options;
}
