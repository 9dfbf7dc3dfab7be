#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/headless_game.h"
#include "tests/support/log_capture.h"

namespace tumblorax {
namespace {

// A round that cannot start (here the managers never run, so the load screen never ends) ends
// the autoplay with false and a logged error instead of a run that reports success.
TEST(Autoplay, ARoundThatCannotStartIsReported) {
    std::string error;
    auto game = HeadlessGame::Create(TUMBLORAX_BUILD_ASSETS, 1, error);
    ASSERT_NE(game, nullptr) << error;
    std::vector<std::string> errors;
    testing_support::ErrorCollector collect(errors);
    game->Game().main->SetActive(false);
    int reported = 0;
    EXPECT_FALSE(Autoplay(game->App(), game->Game(), 2, 0, BotKind::Greedy, 1,
                          [&](int, const RoundResult&) { ++reported; }));
    EXPECT_EQ(reported, 0);
    bool logged = false;
    for (const std::string& e : errors)
        logged = logged || e.find("did not start round 1") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(Autoplay, PlayedRoundsReportSuccess) {
    std::string error;
    auto game = HeadlessGame::Create(TUMBLORAX_BUILD_ASSETS, 1, error);
    ASSERT_NE(game, nullptr) << error;
    int reported = 0;
    EXPECT_TRUE(Autoplay(game->App(), game->Game(), 1, 0, BotKind::Greedy, 1,
                         [&](int, const RoundResult&) { ++reported; }));
    EXPECT_EQ(reported, 1);
}

}  // namespace
}  // namespace tumblorax
