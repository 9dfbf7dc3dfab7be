/*
 * Builds the text of one play script and, beside it, the flags telling which dumps follow a pause,
 * with all choices drawn from a generator seeded by the caller.
 */
#include "tests/kill/kill_script.h"

#include <random>
#include <sstream>

namespace {

constexpr int kSegments = 14;

}  // namespace

KillScript MakeKillScript(uint64_t seed, bool resumesARound) {
    std::mt19937_64 random(seed);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    KillScript script;
    std::ostringstream out;
    out << "wait 3.5\n" << (resumesARound ? "tap ContinueBtn\n" : "tap PlayBtn\n") << "wait 1\n";
    for (int segment = 0; segment < kSegments; ++segment) {
        for (int shot = pick(1, 3); shot > 0; --shot)
            out << "shoot " << pick(0, 4) << "\nwait " << 0.1 * pick(3, 9) << "\n";
        // Three of the four equally likely values mean a pause.
        const bool pause = pick(0, 3) != 0;
        if (pause)
            out << "app-pause\n";
        out << "dump\n";
        script.dumpIsSaved.push_back(pause);
    }
    script.text = out.str();
    return script;
}
