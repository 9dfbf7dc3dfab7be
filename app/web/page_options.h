#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tumblorax {

// What the page's address may set, as the desktop's --lang and --seed do:
// ?lang=en|zh-Hans|zh-Hant|ko and ?seed=N. Other values are ignored (logged).
struct PageOptions {
    std::string language;          // empty: the browser's language
    std::optional<uint64_t> seed;  // none: a fresh seed for the run
};

PageOptions ReadPageOptions(std::string_view lang, std::string_view seed);

}  // namespace tumblorax
