/*
 * Pins down how ParseOptions turns an argument list into a mode with its settings, or into an
 * error. The tests pass literal arguments without a program name and, where a whole command line
 * is accepted, check that the error is empty before reading the options. Defaults are checked by
 * parsing again with the option left out. The last test is a table of lists that must be refused,
 * many of them made of options that are valid alone but not together.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace tumblorax {
namespace {

// --frames is part of what makes this list valid: a bare --headless has no end to its run and is
// among the usage errors below.
TEST(ParseOptions, HeadlessRunWithEverySetting) {
    const auto parsed =
        ParseOptions({"--headless", "--data-dir", "/tmp/x", "--seed", "7", "--lang", "ko",
                      "--script", "s.txt", "--frames", "90", "--dump-state", "--debug"});
    // The message after << is evaluated only when the assertion fails, so the empty error of a
    // good parse is not dereferenced.
    ASSERT_FALSE(parsed.error) << *parsed.error;
    const Options& o = parsed.options;
    EXPECT_EQ(o.mode, Options::Mode::Headless);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.language, "ko");
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.frames, 90);
    EXPECT_TRUE(o.dumpState);
    EXPECT_TRUE(o.debug);
}

TEST(ParseOptions, OffscreenFramesTimedAsADisplayOfAGivenRate) {
    const auto parsed = ParseOptions({"--offscreen", "--frames", "9", "--display-rate", "120"});
    ASSERT_FALSE(parsed.error) << *parsed.error;
    EXPECT_EQ(parsed.options.displayRate, 120);
    // 0 stands for no rate given. An explicit --display-rate 0 is a usage error, so the two cannot
    // be confused.
    EXPECT_EQ(ParseOptions({"--offscreen", "--frames", "9"}).options.displayRate, 0);
}

TEST(ParseOptions, StoreCommandKeepsItsArgumentsInOrder) {
    const auto parsed = ParseOptions({"store", "--data-dir", "d", "set", "MONEY", "int", "5"});
    ASSERT_FALSE(parsed.error);
    EXPECT_EQ(parsed.options.mode, Options::Mode::Store);
    EXPECT_EQ(parsed.options.dataDir, "d");
    // The --data-dir pair is taken out although it stands between the command and its arguments.
    // What remains is kept as text: "5" is not turned into a number here.
    EXPECT_EQ(parsed.options.storeArgs, (std::vector<std::string>{"set", "MONEY", "int", "5"}));
}

TEST(ParseOptions, SimCommand) {
    const auto parsed = ParseOptions({"sim", "--mode", "1", "--rounds", "50", "--seed", "9",
                                      "--bot", "random", "--csv", "out.csv", "--fast"});
    ASSERT_FALSE(parsed.error) << *parsed.error;
    const Options& o = parsed.options;
    EXPECT_EQ(o.mode, Options::Mode::Sim);
    EXPECT_EQ(o.gameMode, 1);
    EXPECT_EQ(o.rounds, 50);
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.bot, "random");
    EXPECT_EQ(o.csvPath, "out.csv");
    EXPECT_TRUE(o.fast);
    // A bare sim is valid, unlike a bare --headless, and these are its defaults.
    EXPECT_EQ(ParseOptions({"sim"}).options.bot, "greedy");
    EXPECT_FALSE(ParseOptions({"sim"}).options.fast);
    // The search bot plays on the round session alone, at depth 2 unless told.
    const Options search = ParseOptions({"sim", "--bot", "search", "--depth", "3"}).options;
    EXPECT_EQ(search.bot, "search");
    EXPECT_EQ(search.searchDepth, 3);
    // --fast was not given: choosing the search bot turns it on.
    EXPECT_TRUE(search.fast);
    EXPECT_EQ(ParseOptions({"sim", "--bot", "search"}).options.searchDepth, 2);
    // Autoplay on the board rules alone, the option given before or after the mode.
    for (const auto& args : {std::vector<std::string>{"--headless", "--autoplay", "--fast"},
                             std::vector<std::string>{"--fast", "--autoplay", "--headless"}}) {
        // In the second list --fast comes before anything that allows it, so whether it fits can
        // be judged only after the whole list is read. Without --autoplay it is refused, as two of
        // the usage errors show.
        const ParsedOptions fast = ParseOptions(args);
        EXPECT_FALSE(fast.error) << args[0];
        EXPECT_TRUE(fast.options.fast && fast.options.autoplay) << args[0];
    }
}

TEST(ParseOptions, HelpIsAskedForNotAnError) {
    const auto parsed = ParseOptions({"--help"});
    // The error stays empty, so a caller has to look at help itself to know that no run was asked
    // for.
    EXPECT_FALSE(parsed.error);
    EXPECT_TRUE(parsed.options.help);
}

// Only a run given --seed is reproducible; --challenge takes a code in any case.
TEST(ParseOptions, SeedAndChallenge) {
    // An empty list is valid too. The flag records that a seed was given, which the seed's value
    // alone could not show.
    EXPECT_FALSE(ParseOptions({}).options.seedGiven);
    EXPECT_TRUE(ParseOptions({"--seed", "1"}).options.seedGiven);
    const auto parsed = ParseOptions({"--challenge", "163n-qk8n-fmw"});
    ASSERT_FALSE(parsed.error) << *parsed.error;
    // The lower-case code decodes to the mode, seed and score together. The same code in capitals
    // appears among the usage errors, where the options beside it are what is refused.
    EXPECT_EQ(parsed.options.challenge,
              (records::Challenge{.mode = 1, .seed = 123456789, .score = 500}));
}

TEST(ParseOptions, DailyAndBoard) {
    const auto parsed = ParseOptions(
        {"--headless", "--autoplay", "--daily", "--mode", "1", "--board", "http://h:1//"});
    ASSERT_FALSE(parsed.error) << *parsed.error;
    EXPECT_TRUE(parsed.options.daily);
    EXPECT_EQ(parsed.options.gameMode, 1);
    EXPECT_EQ(parsed.options.board, "http://h:1");
}

// Only the presence of an error is checked, not its text, so a row should hold a single mistake or
// it may pass for another reason. That is why many rows carry --frames 1 or --autoplay: without
// one of them --headless fails by itself and would hide the rule under test.
TEST(ParseOptions, UsageErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {"--seed"},
        {"--seed", "x"},
        {"--frames", "-1"},
        {"--rounds", "0"},
        {"--bogus"},
        {"store"},
        {"--autoplay"},
        {"sim", "--bot", "smart"},
        {"sim", "--bot", "search", "--depth", "0"},
        {"sim", "--bot", "search", "--depth", "9"},
        {"--headless", "--depth", "2"},
        {"sim", "--csv"},
        {"--headless", "--bot", "random"},
        {"--headless", "--fast"},
        {"--fast"},
        {"--headless", "--autoplay", "--mode", "3"},
        {"sim", "--mode", "999"},
        {"--headless"},
        {"--headless", "--screenshot", "x.png"},
        {"--offscreen", "--dump-state"},
        {"--challenge", "0000-0000"},
        {"sim", "--challenge", "163N-QK8N-FMW"},
        {"--headless", "--autoplay", "--fast", "--challenge", "163N-QK8N-FMW"},
        {"--headless", "--autoplay", "--seed", "4", "--challenge", "163N-QK8N-FMW"},
        {"--headless", "--frames", "1", "--lang", "fr"},
        {"--headless", "--frames", "1", "--lang", ""},
        {"--headless", "--frames", "1", "--assets", "/nonexistent/assets"},
        {"sim", "--data-dir", "/tmp/x"},
        {"--headless", "--autoplay", "--daily", "--mode", "2"},
        {"--headless", "--autoplay", "--daily", "--seed", "4"},
        {"--headless", "--autoplay", "--daily", "--challenge", "163N-QK8N-FMW"},
        {"--headless", "--autoplay", "--daily", "--fast"},
        {"--headless", "--frames", "1", "--board", "127.0.0.1:8787"},
        {"sim", "--daily"},
        // A window follows its own display; only offscreen frames are timed by the option.
        {"--headless", "--frames", "1", "--display-rate", "60"},
        {"--frames", "1", "--display-rate", "60"},
        {"--offscreen", "--frames", "1", "--display-rate", "0"},
        {"--offscreen", "--frames", "1", "--display-rate", "sixty"},
    };
    for (const auto& args : cases) {
        // EXPECT lets the loop go on, so one accepted row does not keep the later ones from being
        // checked.
        EXPECT_TRUE(ParseOptions(args).error) << args[0];
    }
}

}  // namespace
}  // namespace tumblorax
