#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/scene/text_label.h"
#include "game/core/debug_manager.h"
#include "game/feedback/ScoreTweener.h"
#include "game/feedback/ShakeManager.h"
#include "tests/game/board/board_fixture.h"

namespace {

struct MergeCase {
    const char* name;
    Columns start;
    int column;  // the shot
    int value;
    Columns expected;
    int score;
};

// Board shapes after one shot; every case starts with the tutorial done and no descent.
const MergeCase kMergeCases[] = {
    {"two stacked", {{}, {}, {8}, {}, {}}, 2, 8, {{}, {}, {16}, {}, {}}, 16},
    {"chain: the result merges again",
     {{}, {}, {8, 4}, {}, {}},
     2,
     4,
     {{}, {}, {16}, {}, {}},
     8 + 16},
    {"three in a row across", {{4}, {}, {4}, {}, {}}, 1, 4, {{}, {16}, {}, {}, {}}, 16},
    {"three in a column", {{}, {}, {4, 4}, {}, {}}, 2, 4, {{}, {}, {16}, {}, {}}, 16},
    // The corner at column 1 row 1 has a partner below and one to the right.
    {"L", {{}, {2, 4}, {8, 4}, {}, {}}, 1, 4, {{}, {2, 16}, {8}, {}, {}}, 16},
    // The centre at column 1 row 1 has partners left, right and below.
    {"T", {{2, 4}, {8, 4}, {2, 4}, {}, {}}, 1, 4, {{2}, {8, 32}, {2}, {}, {}}, 32},
    {"four in a row across", {{4}, {4}, {}, {4}, {}}, 2, 4, {{}, {}, {32}, {}, {}}, 32},
    {"four in a column", {{}, {}, {4, 4, 4}, {}, {}}, 2, 4, {{}, {}, {32}, {}, {}}, 32},
    // Every brick of the block has count 2; the top-left one survives and its walk counts each
    // of the other three once: 2 + 3 doublings.
    {"2 x 2 block", {{}, {4}, {4, 4}, {}, {}}, 1, 4, {{}, {128}, {}, {}, {}}, 128},
    // The middle brick of column 2 slides left into the shot; column 2 closes up.
    {"close up after a sideways merge",
     {{}, {16}, {2, 4, 32}, {}, {}},
     1,
     4,
     {{}, {16, 8}, {2, 32}, {}, {}},
     8},
    {"-1 bricks never merge", {{}, {-1}, {-1}, {}, {}}, 3, 2, {{}, {-1}, {-1}, {2}, {}}, 0},
    {"unequal neighbours stay", {{2}, {4}, {}, {}, {}}, 2, 8, {{2}, {4}, {8}, {}, {}}, 0},
};

class MergeShapes : public BoardTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeShapes, OneShotSettlesToTheExpectedBoardAndScore) {
    const MergeCase& c = GetParam();
    StartWith(c.start);
    ShootValue(c.column, c.value);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BoardColumns(), c.expected);
    EXPECT_EQ(board->Score(), c.score);
    EXPECT_EQ(screen.board->m_ScoreText->text, std::to_string(c.score));
    for (const auto& [array, column] : board->BricksDic()) {
        for (size_t row = 0; row < column.size(); ++row) {
            EXPECT_EQ(column[row]->m_Index, static_cast<int>(row));
            EXPECT_EQ(column[row]->Owner().LocalPosition(),
                      BoardGeometry::CellPosition(array, static_cast<int>(row)));
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Board, MergeShapes, ::testing::ValuesIn(kMergeCases),
                         [](const auto& test) {
                             std::string name;
                             for (const char* p = test.param.name; *p != '\0'; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             }
                             return name;
                         });

// Counts the shakes of an object: each time it leaves its rest position.
struct ShakeCounter : engine::Copyable<ShakeCounter, engine::Behaviour> {
    engine::SceneObject* shaken = nullptr;
    engine::Vec3 rest{};
    bool away = false;
    int shakes = 0;
    void Update(float) override {
        const bool now = shaken->LocalPosition() != rest;
        shakes += now && !away ? 1 : 0;
        away = now;
    }
};

class MergePassTest : public BoardTest {
  protected:
    // Gives the screen shake a strength, so each shake shows, and counts the shakes.
    ShakeCounter& CountShakes() {
        ShakeManager& shake = *ShakeManager::Instance();
        shake.m_ShakeValue = {10, 10, 0};
        auto& counter =
            engine::Current().scene->CreateObject("ShakeCounter").AddComponent<ShakeCounter>();
        counter.shaken = &shake.Owner();
        counter.rest = shake.m_DefPos;
        return counter;
    }
    // The score pop-ups on show.
    std::vector<ScoreTweener*> Popups() const {
        return engine::Current().scene->FindComponents<ScoreTweener>();
    }
    // Runs a merge pass on the board as it stands, without a shot.
    void PassWithoutShot() {
        screen.startHint->Hide();
        board->GamePlay();
    }
};

// Column 2 holds 4, 8 and the shot adds 8: the upper 8 survives as 16, the board is pushed back
// by the shot and by 4 x the merge value, and the column ends as 4 above 16.
TEST_F(MergePassTest, WorkedExample) {
    StartWith({{}, {}, {4, 8}, {}, {}}, 100);
    StopDescent();
    Brick* upper = BrickAt(2, 1);
    ShakeCounter& shakes = CountShakes();
    ShootValue(2, 8);
    // The pass that starts the merge: the survivor pulses.
    ASSERT_TRUE(RunUntil([&] { return upper->m_Tween; }));
    EXPECT_FLOAT_EQ(board->DownValue(), 100 - data->HitValue());

    ASSERT_TRUE(RunUntil([&] { return !Popups().empty(); }));
    const auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->m_Score->text, "+16");
    // 280 above the brick's cell, moved with the board content (which was on its way from -100
    // up); the pop-up has risen for at most one frame.
    const engine::Vec3 popup = popups[0]->Owner().LocalPosition();
    EXPECT_FLOAT_EQ(popup.x, BoardGeometry::CellPosition(2, 1).x);
    const float contentY = popup.y - 280 - BoardGeometry::CellPosition(2, 1).y;
    EXPECT_LE(contentY, -80.0f);
    EXPECT_GE(contentY, -100.0f);

    ASSERT_TRUE(Settle());
    EXPECT_EQ(BoardColumns(), (Columns{{}, {}, {4, 16}, {}, {}}));
    EXPECT_EQ(BrickAt(2, 1), upper);
    EXPECT_EQ(board->Score(), 16);
    EXPECT_FLOAT_EQ(board->DownValue(), 100 - data->HitValue() - 4 * data->CombineValue());
    EXPECT_EQ(shakes.shakes, 1);
    EXPECT_EQ(audio.played, (std::vector<std::string>{"hit", "merge0"}));
}

TEST_F(MergePassTest, PushBacksNeverGoBelowTheTop) {
    StartWith({{}, {}, {8}, {}, {}}, 5);
    StopDescent();
    ShootValue(2, 8);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(board->DownValue(), 0.0f);
}

// Of two equal bricks side by side in columns 1 and 2, the one on the side of the column last
// shot into survives.
TEST_F(MergePassTest, HorizontalTieLastShotRightOfThePair) {
    StartWith({{}, {8}, {8}, {}, {}});
    Brick* right = BrickAt(2, 0);
    ShootValue(3, 2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BoardColumns(), (Columns{{}, {}, {16}, {2}, {}}));
    EXPECT_EQ(BrickAt(2, 0), right);
}

TEST_F(MergePassTest, HorizontalTieLastShotLeftOfThePair) {
    StartWith({{}, {8}, {8}, {}, {}});
    Brick* left = BrickAt(1, 0);
    ShootValue(0, 2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BoardColumns(), (Columns{{2}, {16}, {}, {}, {}}));
    EXPECT_EQ(BrickAt(1, 0), left);
}

TEST_F(MergePassTest, HorizontalTieBeforeAnyShotKeepsTheLeftBrick) {
    StartWith({{}, {8}, {8}, {}, {}});
    Brick* left = BrickAt(1, 0);
    PassWithoutShot();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BoardColumns(), (Columns{{}, {16}, {}, {}, {}}));
    EXPECT_EQ(BrickAt(1, 0), left);
}

TEST_F(MergePassTest, VerticalTieKeepsTheUpperBrick) {
    StartWith({{}, {}, {8}, {}, {}});
    Brick* upper = BrickAt(2, 0);
    ShootValue(2, 8);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BrickAt(2, 0), upper);
    EXPECT_EQ(upper->m_Number, 16);
}

TEST_F(MergePassTest, TwoByTwoBlockSettlesInOnePass) {
    StartWith({{}, {4}, {4, 4}, {}, {}});
    ShakeCounter& shakes = CountShakes();
    ShootValue(1, 4);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BoardColumns(), (Columns{{}, {128}, {}, {}, {}}));
    EXPECT_EQ(shakes.shakes, 1);
}

TEST_F(MergePassTest, BigNumbersAreCountedAndOddOnesLogged) {
    Start();
    DebugManager::Instance()->DEBUG = true;
    for (int num : {2048, 4096, 4096, 8192, 1024, 16384})
        board->gaProcessBigNumCount(num);
    EXPECT_EQ(data->m_process2048, 1);
    EXPECT_EQ(data->m_process4096, 2);
    EXPECT_EQ(data->m_process8192, 1);
    EXPECT_TRUE(errors.empty());
    board->gaProcessBigNumCount(3000);
    EXPECT_EQ(errors, (std::vector<std::string>{"GamePlayManager.gaProcessBigNumCount error"}));
}

// A merge over the value limit scores the over-limit score and shows the -1 picture; the next
// stable pass turns it into a -1 brick and clears every numbered brick.
TEST_F(MergePassTest, OverLimitMergeScoresShowsMinusOneAndClearsTheBoard) {
    settings.MaxValue = 64;
    settings.MaxValueScore = 1000;
    StartWith({{2, 4, 8}, {}, {64}, {}, {16}});
    StopDescent();
    const uint64_t top = BrickAt(0, 0)->Owner().Id();
    const uint64_t third = BrickAt(0, 2)->Owner().Id();
    engine::Scene& scene = screen.root->GetScene();

    ShootValue(2, 64);
    ASSERT_TRUE(RunUntil([&] { return board->Score() == 1000; }));
    EXPECT_EQ(BrickAt(2, 0)->m_Number, 128);
    EXPECT_EQ(SpriteName(*BrickAt(2, 0)), "UI/NOTEBOOK/-1");

    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::Pause; }));
    EXPECT_EQ(BrickAt(2, 0)->m_Number, -1);
    // The board lifts to the top in 0.2 s; then the top row drops first, each lower row 0.1 s
    // later, 0.5 s each; 0.2 s after the last drop the merge passes go on.
    int frames = 0;
    RunFrames(8);  // 0.27 s: the top row is on its way, the third row waits for its 0.2 s
    frames += 8;
    ASSERT_NE(scene.FindById(top), nullptr);
    ASSERT_NE(scene.FindById(third), nullptr);
    EXPECT_LT(scene.FindById(top)->LocalPosition().y, BoardGeometry::CellPosition(0, 0).y);
    EXPECT_EQ(scene.FindById(third)->LocalPosition(), BoardGeometry::CellPosition(0, 2));
    ASSERT_TRUE(RunUntil([&] {
        ++frames;
        return board->State() != GameState::Pause;
    }));
    const float seconds = static_cast<float>(frames - 1) * kStep;
    EXPECT_NEAR(seconds, 0.2f + 0.7f + 0.2f, 2.5f * kStep);
    EXPECT_EQ(scene.FindById(top), nullptr);
    EXPECT_EQ(scene.FindById(third), nullptr);

    ASSERT_TRUE(Settle());
    EXPECT_EQ(BoardColumns(), (Columns{{}, {}, {-1}, {}, {}}));
    EXPECT_EQ(board->Score(), 1000);
    EXPECT_EQ(board->DownValue(), 0.0f);
}

// A stored brick over the limit is handled by the first stable pass; the -1 bricks stay and
// slide up to the top of their columns. The clear is a moment of its own: the board flashes
// and the banner says what happened, in every mode.
TEST_F(MergePassTest, BonusClearKeepsMinusOneBricksAtTheTopAndSaysSo) {
    settings.MaxValue = 64;
    StartWith({{}, {}, {2, 4, 8, -1}, {}, {128}});
    PassWithoutShot();
    ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::Pause; }));
    ASSERT_TRUE(board->m_ClearFlash->Owner().ActiveSelf());
    EXPECT_GT(board->m_ClearFlash->color.a, 0.5f);
    EXPECT_TRUE(board->m_levelBg->Owner().ActiveSelf());
    EXPECT_EQ(board->m_LevelUpText->text, Localization::instance()->GetLable("BONUSCLEAR", 0));
    RunSeconds(0.5f);
    EXPECT_FALSE(board->m_ClearFlash->Owner().ActiveSelf());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BoardColumns(), (Columns{{}, {}, {-1}, {}, {-1}}));
    EXPECT_EQ(BrickAt(2, 0)->Owner().LocalPosition(), BoardGeometry::CellPosition(2, 0));
    EXPECT_EQ(board->Score(), 0);
}

}  // namespace

namespace {

// With the shipped brick time, a chain snaps from merge to merge: each merge of the chain
// scores within 0.35 s of the one before (it took 1.07 s at the brick time of half a second).
TEST_F(MergePassTest, AChainSnapsFromMergeToMerge) {
    settings = LoadBoardSettings();
    StartWith({{}, {}, {64, 32, 16, 8, 4}, {}, {}});
    StopDescent();
    ShootValue(2, 4);
    std::vector<int> scoredAt;
    int score = 0;
    for (int frame = 1; frame < 600 && board->State() != GameState::Handle; ++frame) {
        RunFrames(1);
        if (board->Score() != score)
            scoredAt.push_back(frame);
        score = board->Score();
    }
    ASSERT_EQ(scoredAt.size(), 5u) << "4 + 4, then 8, 16, 32 and 64 merge in turn";
    for (size_t i = 1; i < scoredAt.size(); ++i) {
        const float seconds = static_cast<float>(scoredAt[i] - scoredAt[i - 1]) * kStep;
        EXPECT_LE(seconds, 0.35f + 1e-4f) << "merge " << i + 1;
        std::printf("merge %zu: %d frames after the one before\n", i + 1,
                    scoredAt[i] - scoredAt[i - 1]);
    }
    EXPECT_EQ(BoardColumns(), (Columns{{}, {}, {128}, {}, {}}));
}

}  // namespace
