// The search's cost per decision in the page, for the web bench: a round of the normal mode
// played by the search, each decision timed on the page's clock.
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/round/RoundSession.h"
#include "game/round/Search.h"

// "median,p90,max,decisions,expansions per decision" of `decisions` decisions at `depth`, in
// microseconds, from the round of `seed`.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tx_search_cost(int depth, int decisions, int seed) {
    static std::string answer;
    RoundSession session(RoundSetup::ForMode(RoundTable{}, 0), static_cast<uint64_t>(seed));
    SearchLimits limits;
    limits.depth = depth;
    std::vector<double> micros;
    long expansions = 0;
    while (static_cast<int>(micros.size()) < decisions && !session.Ended()) {
        const double start = emscripten_get_now();
        const SearchChoice choice = BestColumn(session, limits);
        micros.push_back((emscripten_get_now() - start) * 1000.0);
        expansions += choice.expansions;
        if (choice.column < 0)
            break;
        PlayShot(session, choice.column);
    }
    if (micros.empty())
        return "";
    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double share) {
        return sorted[std::min(sorted.size() - 1, static_cast<size_t>(share * sorted.size()))];
    };
    answer = std::to_string(at(0.5)) + "," + std::to_string(at(0.9)) + "," +
             std::to_string(sorted.back()) + "," + std::to_string(sorted.size()) + "," +
             std::to_string(expansions / static_cast<long>(sorted.size()));
    return answer.c_str();
}
