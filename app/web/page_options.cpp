/*
 * Checks the three query values independently: one that does not pass is logged and its field
 * keeps its default, while the others still count.
 */
#include "app/web/page_options.h"

#include <array>
#include <charconv>

#include "engine/base/log.h"
#include "game/records/WorldBoardReading.h"

namespace tumblorax {

PageOptions ReadPageOptions(std::string_view lang, std::string_view seed, std::string_view board) {
    PageOptions options;
    static constexpr std::array<std::string_view, 4> kLanguages{"en", "zh-Hans", "zh-Hant", "ko"};
    for (const std::string_view known : kLanguages) {
        // An exact match, case included: "zh-hans" is ignored.
        if (lang == known)
            options.language = std::string(known);
    }
    if (!lang.empty() && options.language.empty())
        engine::log::Warn("Ignoring ?lang=" + std::string(lang) +
                          ": use en, zh-Hans, zh-Hant or ko");
    if (!seed.empty()) {
        uint64_t value = 0;
        // from_chars stops at the first character that is no digit, so `end` must reach the end of
        // the text: "12abc" reads 12 but is refused. A sign or a value beyond 64 bits gives an
        // error.
        const auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
        if (error == std::errc() && end == seed.data() + seed.size())
            options.seed = value;
        else
            engine::log::Warn("Ignoring ?seed=" + std::string(seed) + ": not a whole number");
    }
    if (!board.empty()) {
        // The address kept is the one BoardAddress returns, not the raw text.
        if (auto address = records::BoardAddress(board))
            options.board = std::move(*address);
        else
            engine::log::Warn("Ignoring ?board=" + std::string(board.substr(0, 80)) +
                              ": the world board's address must be an http:// or https:// URL");
    }
    return options;
}

}  // namespace tumblorax
