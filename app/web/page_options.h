#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tumblorax {

// What the page's address may set, as the desktop's --lang, --seed and --board do:
// ?lang=en|zh-Hans|zh-Hant|ko, ?seed=N and ?board=URL (http or https). Other values are
// ignored (logged).
struct PageOptions {
    std::string language;          // empty: the browser's language
    std::optional<uint64_t> seed;  // none: a fresh seed for the run
    std::string board;             // empty: the board kept in the save, if any
};

PageOptions ReadPageOptions(std::string_view lang, std::string_view seed, std::string_view board);

}  // namespace tumblorax
