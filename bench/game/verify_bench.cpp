// Rounds checked per second on the round session alone: every record of FILE (one exported
// round per line, as `tumblorax ranking --export ID` prints it) verified again and again, in
// REPEATS timed passes (default 7), each timed by the process's CPU clock (on a shared machine
// a pass that waits for a core is not counted slower). Prints the median pass's rounds per
// second, its p10 and p90, the rounds and their mean shots. Fails when a record does not
// verify, so the figure is never that of a check that gave up early.
//   Usage: verify_bench FILE [REPEATS]
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "game/records/RecordText.h"
#include "game/records/ReplayCheck.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: verify_bench FILE [REPEATS]\n");
        return 2;
    }
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    std::vector<records::RoundRecord> rounds;
    std::ifstream in(argv[1]);
    long shots = 0;
    for (std::string line; std::getline(in, line);) {
        std::string why;
        auto record = records::ReadRecordText(line, why);
        if (!record) {
            std::fprintf(stderr, "verify_bench: a line is not a round's record: %s\n", why.c_str());
            return 1;
        }
        shots += record->shots;
        rounds.push_back(std::move(*record));
    }
    if (rounds.empty()) {
        std::fprintf(stderr, "verify_bench: no rounds in %s\n", argv[1]);
        return 1;
    }
    std::vector<double> perSecond;
    for (int pass = 0; pass < repeats; ++pass) {
        const std::clock_t start = std::clock();
        for (const records::RoundRecord& round : rounds) {
            const records::Verdict verdict = records::Verify(round);
            if (!verdict.verified) {
                std::fprintf(stderr, "verify_bench: round %d did not verify: %s\n", round.id,
                             verdict.reason.c_str());
                return 1;
            }
        }
        const double seconds =
            static_cast<double>(std::clock() - start) / static_cast<double>(CLOCKS_PER_SEC);
        perSecond.push_back(static_cast<double>(rounds.size()) / seconds);
    }
    std::sort(perSecond.begin(), perSecond.end());
    auto at = [&](double q) {
        return perSecond[static_cast<size_t>(q * static_cast<double>(perSecond.size() - 1) + 0.5)];
    };
    std::printf("%.0f %.0f %.0f %zu %.0f\n", at(0.5), at(0.1), at(0.9), rounds.size(),
                static_cast<double>(shots) / static_cast<double>(rounds.size()));
    return 0;
}
