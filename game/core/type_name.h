#pragma once

#include <string_view>

// The name of a type as written in the source ("GameManager"), for messages.
template <class T>
constexpr std::string_view TypeName() {
    // The compiler spells the template argument in the function's own signature:
    // "... TypeName() [with T = GameManager; ...]" or "... TypeName() [T = GameManager]".
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr size_t start = signature.find(marker) + marker.size();
    constexpr size_t end = signature.find_first_of(";]", start);
    return signature.substr(start, end - start);
}
