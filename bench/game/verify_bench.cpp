// Rounds checked per second on the round session alone: every record of FILE (one exported
// round per line, as `tumblorax ranking --export ID` prints it) verified again and again, in
// REPEATS timed passes (default 7). Prints the median pass's rounds per second with the p10-p90
// spread, and the records' mean shots. Fails when a record does not verify, so the figure is
// never that of a check that gave up early.
//   Usage: verify_bench FILE [REPEATS]
#include <algorithm>
#include <chrono>
#include <cstdio>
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
        const auto start = std::chrono::steady_clock::now();
        for (const records::RoundRecord& round : rounds) {
            const records::Verdict verdict = records::Verify(round);
            if (!verdict.verified) {
                std::fprintf(stderr, "verify_bench: round %d did not verify: %s\n", round.id,
                             verdict.reason.c_str());
                return 1;
            }
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
