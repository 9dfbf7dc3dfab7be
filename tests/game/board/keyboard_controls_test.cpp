/*
 * Plays scripted key presses on an empty board and checks which column the shot lands in. Keys go
 * through the fixture's input queue and frames are run to handle them; the board's columns and the
 * waiting brick's index show the result.
 */
#include "board_fixture.h"

namespace {

struct KeyCase {
    std::vector<std::string> keys;
    int column;
};

class KeyboardControlsTest : public BoardTest, public ::testing::WithParamInterface<KeyCase> {};

// The aim starts at column 2 and stops at the edges: three lefts go 1, 0, 0.
TEST_P(KeyboardControlsTest, ArrowsAimAndSpaceOrEnterShootWhereAimed) {
    StartWith({{}, {}, {}, {}, {}});
    StopDescent();
    for (const auto& key : GetParam().keys) {
        Key(key);
        RunFrames(1);
    }
    ASSERT_TRUE(Settle());
    Columns expected(5);
    expected[static_cast<size_t>(GetParam().column)] = {2};
    EXPECT_EQ(BoardColumns(), expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyboardControlsTest,
                         ::testing::Values(KeyCase{{"left", "left", "space"}, 0},
                                           KeyCase{{"left", "left", "left", "return"}, 0},
                                           KeyCase{{"right", "space"}, 3},
                                           KeyCase{{"right", "right", "right", "return"}, 4},
                                           KeyCase{{"space"}, 2}));

using KeyboardControlsPausedTest = BoardTest;

TEST_F(KeyboardControlsPausedTest, KeysDoNothingWhileTheBoardIsNotTakingShots) {
    StartWith({{}, {}, {}, {}, {}});
    board->GamePause();
    Key("left");
    RunFrames(1);
    Key("space");
    RunFrames(3);
    EXPECT_EQ(BoardColumns(), Columns(5));
    // Still the starting column, so the arrow was ignored as well as the shot.
    EXPECT_EQ(screen.next->Index(), 2);
}

}  // namespace
