/*
 * Turns the two address parameters into options, leaving a field at its default when its text is
 * empty or refused.
 */
#include "app/web/page_options.h"

#include <array>
#include <charconv>

#include "engine/base/log.h"

namespace tumblorax {

PageOptions ReadPageOptions(std::string_view lang, std::string_view seed) {
    PageOptions options;
    static constexpr std::array<std::string_view, 4> kLanguages{"en", "zh-Hans", "zh-Hant", "ko"};
    for (const std::string_view known : kLanguages) {
        if (lang == known)
            options.language = std::string(known);
    }
    // An empty `lang` is no choice and passes silently; the match is exact, so "EN" is refused.
    if (!lang.empty() && options.language.empty())
        engine::log::Warn("Ignoring ?lang=" + std::string(lang) +
                          ": use en, zh-Hans, zh-Hant or ko");
    if (!seed.empty()) {
        uint64_t value = 0;
        const auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
        // from_chars stops at the first non-digit, so "12x" fails the end test; "-5" or a number
        // beyond 64 bits sets `error`.
        if (error == std::errc() && end == seed.data() + seed.size())
            options.seed = value;
        else
            engine::log::Warn("Ignoring ?seed=" + std::string(seed) + ": not a whole number");
    }
    return options;
}

}  // namespace tumblorax
