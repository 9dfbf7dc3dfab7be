#pragma once

#include <iterator>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/random.h"

class APIExtention {
  public:
    // `input` with every carriage return removed (CR LF line ends become LF).
    static std::string CorrectString(std::string_view input);

    // Shuffles in place so that every element leaves its place (when there are two or more):
    // from the last position p down to 1, swaps p with a position drawn uniformly from 0 to p-1.
    template <std::ranges::random_access_range List>
    static void Shuffle(List& list, engine::Random& random) {
        const auto size = static_cast<int>(std::ranges::size(list));
        auto first = std::ranges::begin(list);
        for (int p = size - 1; p >= 1; --p) {
            const int q = random.Range(0, p);
            using std::swap;
            swap(first[p], first[q]);
        }
    }

    // As above, with the random source of the running app.
    template <std::ranges::random_access_range List>
    static void Shuffle(List& list) {
        Shuffle(list, CurrentRandom());
    }

  private:
    // The app's random source; a fixed fallback (and an error) when none is running.
    static engine::Random& CurrentRandom();
};
