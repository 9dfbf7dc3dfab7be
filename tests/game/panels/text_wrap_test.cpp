#include <gtest/gtest.h>

#include "game/panels/TextWrap.h"

namespace {

TEST(TextWrapTest, BreaksAtSpacesOrBetweenWideCharactersAndKeepsItsOwnBreaks) {
    struct Case {
        const char* text;
        int fontSize;
        float width;
        const char* wrapped;
    } cases[] = {
        {"Short", 28, 400, "Short"},
        // 0.56 em a letter: "Congratulations, you got a" is 26 letters, 13 em at most.
        {"Congratulations, you got a 2048, wanna get some more?", 28, 420,
         "Congratulations, you got a\n2048, wanna get some more?"},
        {"one two\nthree", 20, 1000, "one two\nthree"},
        // A word longer than the line stays whole on its own line.
        {"Supercalifragilistic ok", 20, 100, "Supercalifragilistic\nok"},
        // Chinese breaks between characters, Korean at its spaces.
        {"广告已关闭谢谢", 30, 95, "广告已\n关闭谢\n谢"},
        {"지난 게임을 이어서 할까요?", 30, 210, "지난 게임을\n이어서 할까요?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapToWidth(c.text, c.fontSize, c.width), c.wrapped) << c.text;
}

}  // namespace
