/*
 * Runs a table of texts through the hex colour parser and compares every channel and the collected
 * errors. Valid texts are a # followed by 3, 4, 6 or 8 hex digits in either case.
 */
#include <optional>
#include <string>

#include "game/skins/HexColor.h"
#include "tests/game/progress/progress_fixture.h"

namespace {

struct HexCase {
    const char* text;
    std::optional<engine::Color> colour;  // none: not a colour text
};

// The alpha byte 80 in hex is 128, a little over one half.
constexpr float k80 = 128.0f / 255.0f;

// Short forms double each digit, so the 8 in #0F08 becomes 88 hex, or 136. Without alpha digits
// the colour is opaque.
const HexCase kHexCases[] = {
    {"#FFF", engine::Color{1, 1, 1, 1}},
    {"#f00", engine::Color{1, 0, 0, 1}},
    {"#0F08", engine::Color{0, 1, 0, 136.0f / 255.0f}},
    {"#000000", engine::Color{0, 0, 0, 1}},
    {"#56a034", engine::Color{0x56 / 255.0f, 0xa0 / 255.0f, 0x34 / 255.0f, 1}},
    {"#00000080", engine::Color{0, 0, 0, k80}},
    {"#A9FF47FF", engine::Color{0xA9 / 255.0f, 1, 0x47 / 255.0f, 1}},
    {"#ff7131ff", engine::Color{1, 0x71 / 255.0f, 0x31 / 255.0f, 1}},
    {"", std::nullopt},
    {"#", std::nullopt},
    {"FFF", std::nullopt},
    {"#12", std::nullopt},
    {"#12345", std::nullopt},
    {"#1234567", std::nullopt},
    {"#123456789", std::nullopt},
    {"#GGG", std::nullopt},
    {"#12 456", std::nullopt},
    {"red", std::nullopt},
    {" #FFFFFF", std::nullopt},
};

class HexColorTest : public GameTest {};

TEST_F(HexColorTest, ColourTextsParseAndAnythingElseIsWhiteWithAnError) {
    for (const HexCase& c : kHexCases) {
        // The list would otherwise carry one row's error into the next.
        errors.clear();
        const engine::Color colour = tool::HexcolorTofloat(c.text);
        const engine::Color expected = c.colour.value_or(engine::Color{1, 1, 1, 1});
        EXPECT_FLOAT_EQ(colour.r, expected.r) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(colour.g, expected.g) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(colour.b, expected.b) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(colour.a, expected.a) << '"' << c.text << '"';
        // #FFF and a rejected text both give opaque white, so only the error list tells them
        // apart.
        const auto expectedErrors = c.colour
                                        ? std::vector<std::string>{}
                                        : std::vector<std::string>{" error color translate faild"};
        EXPECT_EQ(errors, expectedErrors) << '"' << c.text << '"';
    }
}

}  // namespace
