/*
 * Checks both outcomes of ParseScript: the commands in script order, or an error that carries a
 * line number and a message. The first test reads one script with many commands, the second a
 * table of scripts with one bad line each.
 */
#include <gtest/gtest.h>

#include "app/script.h"

namespace tumblorax {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ParseScript, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    const auto parsed = ParseScript(
        "# a round\n"
        "frames 3\n"
        "\n"
        "wait 0.5   # half a second\n"
        "press -105 -400\n"
        "move 210 -400\n"
        "release\n"
        "shoot 4\n"
        "key escape\n"
        "tap PlayButton\n"
        "app-pause\n"
        "dump\n"
        "dump-store\n"
        "app-quit");
    ASSERT_FALSE(parsed.error);
    // Fourteen lines less one comment and one blank leave twelve commands. The assertion also
    // guards the indexing below, which goes up to 11.
    ASSERT_EQ(parsed.commands.size(), 12u);
    EXPECT_EQ(parsed.commands[0].kind, Kind::Frames);
    EXPECT_EQ(parsed.commands[0].count, 3);
    EXPECT_EQ(parsed.commands[0].line, 2);
    EXPECT_FLOAT_EQ(parsed.commands[1].seconds, 0.5f);
    EXPECT_FLOAT_EQ(parsed.commands[2].x, -105);
    EXPECT_FLOAT_EQ(parsed.commands[2].y, -400);
    // Index 5 is shoot, whose argument lands in count; 4 is the highest it takes, as "shoot 5" is
    // refused below.
    EXPECT_EQ(parsed.commands[5].count, 4);
    EXPECT_EQ(parsed.commands[6].name, "escape");
    EXPECT_EQ(parsed.commands[7].name, "PlayButton");
    EXPECT_EQ(parsed.commands[10].kind, Kind::DumpStore);
    EXPECT_EQ(parsed.commands[11].kind, Kind::AppQuit);
}

TEST(ParseScript, MalformedLinesAreReportedWithTheirNumber) {
    // The second row shows that an unknown word is quoted with control bytes, high bytes, quotes
    // and backslashes written as \x codes, so the quoted name stays readable and its end clear.
    const struct {
        const char* text;
        int line;
        const char* mentions;
    } cases[] = {
        {"frames 1\njump 3", 2, "unknown command 'jump'"},
        {"tap\x01\xff'x\\ 1", 1, "unknown command 'tap\\x01\\xff\\x27x\\x5c'"},
        {"frames", 1, "takes 1"},
        {"frames -2", 1, "non-negative integer"},
        {"frames 2x", 1, "non-negative integer"},
        {"wait soon", 1, "seconds"},
        {"wait nan", 1, "seconds"},
        {"wait 1e18", 1, "too long"},
        {"frames 99999999999", 1, "non-negative integer"},
        {"press 1", 1, "takes 2"},
        {"press 1 y", 1, "position"},
        {"\n\nshoot 5", 3, "outside 0-4"},
        {"release now", 1, "takes 0"},
        {"key", 1, "takes 1"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseScript(c.text);
        // ASSERT ends the test at the first accepted script, since the checks after it dereference
        // the error.
        ASSERT_TRUE(parsed.error) << c.text;
        EXPECT_EQ(parsed.error->line, c.line) << c.text;
        EXPECT_NE(parsed.error->message.find(c.mentions), std::string::npos)
            << c.text << " -> " << parsed.error->message;
    }
}

}  // namespace
}  // namespace tumblorax
