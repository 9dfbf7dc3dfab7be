/*
 * Records the bot's rounds on the first call and keeps them in a static, so every test in the
 * process shares one list.
 */
#include "tests/server/golden_rounds.h"

#include <gtest/gtest.h>

#include <string>

#include "app/recorded_rounds.h"

namespace board_testing {

const std::vector<records::RoundRecord>& GoldenRounds() {
    static const std::vector<records::RoundRecord> rounds = [] {
        std::string error;
        auto out = tumblorax::RecordedRounds(TUMBLORAX_BUILD_ASSETS, 7, 4, error);
        EXPECT_FALSE(out.empty()) << error;
        return out;
    }();
    return rounds;
}

}  // namespace board_testing
