// What a screen reader hears in play: a shot's merges told once it has settled (a whole chain in
// one announcement), and the board nearing the bottom line told once per approach, naming the
// tallest column.
#include <algorithm>
#include <string>
#include <vector>

#include "game/board/BottomLineWarning.h"
#include "tests/game/board/board_fixture.h"

namespace {

class Announcements : public BoardTest {
  protected:
    // What was announced since the last call.
    std::vector<std::string> Heard() { return device.TakeAnnouncements(); }
    static int Containing(const std::vector<std::string>& heard, const std::string& part) {
        return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const auto& text) {
            return text.find(part) != std::string::npos;
        }));
    }
    float Closeness() const {
        return screen.root->FindDescendant("BottomLine")
            ->GetComponent<BottomLineWarning>()
            ->Closeness();
    }
};

struct MergeHeard {
    const char* name;
    Columns start;
    int column;
    int value;
    const char* told;  // what the settled shot's announcement starts with, or null: no merge
};

const MergeHeard kMergesHeard[] = {
    {"one merge: its value", {{}, {}, {8}, {}, {}}, 2, 8, "Made 16"},
    {"a chain: the largest value and its length",
     {{}, {}, {16, 8, 4}, {}, {}},
     2,
     4,
     "Made 32, chain of 3"},
    {"no merge: nothing made", {{2}, {4}, {}, {}, {}}, 2, 8, nullptr},
};

class MergesAreHeard : public Announcements, public ::testing::WithParamInterface<MergeHeard> {};

TEST_P(MergesAreHeard, OnceTheShotSettlesInOneAnnouncement) {
    const MergeHeard& c = GetParam();
    StartWith(c.start);
    StopDescent();
    screen.next->Init(screen.next->Index(), c.value);
    RunFrames(2);
    Heard();
    Shoot(c.column);
    ASSERT_TRUE(Settle());
    RunFrames(2);
    const std::vector<std::string> heard = Heard();
    std::string all;
    for (const std::string& text : heard)
        all += "[" + text + "] ";
    ASSERT_LE(heard.size(), 1u) << "a chain's steps are not told one by one: " << all;
    EXPECT_EQ(Containing(heard, "Warning"), 0) << "the shot flew up from under the line";
    if (c.told == nullptr) {
        EXPECT_EQ(Containing(heard, "Made"), 0) << all;
        return;
    }
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].rfind(c.told, 0), 0u) << heard[0];
}

INSTANTIATE_TEST_SUITE_P(Shots, MergesAreHeard, ::testing::ValuesIn(kMergesHeard),
                         [](const auto& param) {
                             std::string name = param.param.name;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !isalnum(c); }, '_');
                             return name;
                         });

// The tallest column sinks towards the line: one warning naming it, however long it stays near.
TEST_F(Announcements, TheLineNearingIsToldOnceNamingTheTallestColumn) {
    StartWith({{2}, {}, {}, {4, 8, 16, 32, 64, 128}, {}});
    ASSERT_TRUE(RunUntil([this] { return Closeness() > 0; }, 30 * 60));
    RunSeconds(2);
    const std::vector<std::string> heard = Heard();
    EXPECT_EQ(Containing(heard, "Warning: column 4 nears the line"), 1) << heard.size();
}

// The shot starts under the line and flies up: the line stays quiet on every frame of it.
TEST_F(Announcements, AShotFlyingUpFromUnderTheLineIsNoWarning) {
    StartWith({{2}, {4}, {}, {}, {}});
    StopDescent();
    RunFrames(2);
    Press(ColumnPoint(2));
    RunFrames(1);
    Release(ColumnPoint(2));
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames(1);
        ASSERT_EQ(Closeness(), 0) << "frame " << frame;
    }
    EXPECT_EQ(Containing(Heard(), "Warning"), 0);
}

}  // namespace
