// Force-included into the browser build: the range algorithms the game uses that Debian's
// emscripten C++ library (libc++ 14) does not have yet. Newer libraries have their own.
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <ranges>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std::ranges {

struct WebAnyOf {
    template <class Range, class Pred, class Proj = std::identity>
    bool operator()(Range&& range, Pred pred, Proj proj = {}) const {
        for (auto&& item : range) {
            if (std::invoke(pred, std::invoke(proj, item)))
                return true;
        }
        return false;
    }
};
inline constexpr WebAnyOf any_of{};

struct WebCount {
    template <class Range, class T, class Proj = std::identity>
    std::ptrdiff_t operator()(Range&& range, const T& value, Proj proj = {}) const {
        std::ptrdiff_t n = 0;
        for (auto&& item : range) {
            if (std::invoke(proj, item) == value)
                ++n;
        }
        return n;
    }
};
inline constexpr WebCount count{};

}  // namespace std::ranges
#endif
