/*
 * Checks single bricks and the waiting next brick apart from full rounds: how the factory places
 * and pictures them, how a value refresh works, and how the merge, pulse and drop animations end.
 * The fixture starts the game, the factory supplies a brick, and a test then calls one of its
 * methods and steps frames until the tween has finished. Position, scale, flags and sprite path
 * are read from the live scene, so animation results hold only after enough frames have run.
 */
#include "game/board/BricksFactoryManager.h"
#include "game/core/debug_manager.h"
#include "tests/game/board/board_fixture.h"

namespace {

class BrickTest : public BoardTest {
  protected:
    // Start fills the screen, board and data pointers that the tests dereference, so it has to
    // come first. No stored columns are set up and GameStartForWait is not called.
    void SetUp() override {
        Start();
        DebugManager::Instance()->DEBUG = true;
    }
    // Dereferences the factory's result, so the template must be set; the test that clears it
    // calls CreateBrick directly because null comes back.
    Brick& NewBrick(int array, int index, int value) {
        return *screen.factory->CreateBrick(array, index, value, board->m_MaxValue);
    }
};

TEST_F(BrickTest, FactoryMakesABrickAtTheSpawnLineOfItsColumn) {
    Brick& brick = NewBrick(4, 3, 16);
    EXPECT_EQ(brick.Owner().Parent(), &screen.factory->Owner());
    EXPECT_TRUE(brick.Owner().ActiveSelf());
    // Column 4 is two cells right of the middle column: 2 * 105 = 210. Row 3 plays no part, since
    // the spawn line is the same for a whole column.
    EXPECT_EQ(brick.Owner().LocalPosition(), (engine::Vec3{210, -744, 0}));
    EXPECT_EQ(brick.m_Array, 4);
    EXPECT_EQ(brick.m_Index, 3);
    EXPECT_EQ(SpriteName(brick), "UI/NOTEBOOK/16");
    EXPECT_FALSE(brick.m_Image->raycastTarget);
    EXPECT_EQ(brick.m_Image->size, (engine::Vec2{101, 101}));
}

TEST_F(BrickTest, ValueOverTheLimitShowsTheMinusOnePictureButKeepsItsValue) {
    Brick& brick = NewBrick(0, 0, board->m_MaxValue * 2);
    EXPECT_EQ(brick.m_Number, board->m_MaxValue * 2);
    EXPECT_EQ(SpriteName(brick), "UI/NOTEBOOK/-1");
}

TEST_F(BrickTest, RefreshAppliesThePendingCount) {
    Brick& brick = NewBrick(0, 0, 8);
    // Each pending count doubles the value: 8 with a count of 2 becomes 16, then 32. The refresh
    // clears the count, so the second refresh below must leave 32 alone.
    brick.m_Count = 2;
    brick.RefreshNumber(board->m_MaxValue);
    EXPECT_EQ(brick.m_Number, 32);
    EXPECT_EQ(brick.m_Count, 0);
    EXPECT_EQ(SpriteName(brick), "UI/NOTEBOOK/32");
    brick.RefreshNumber(board->m_MaxValue);
    EXPECT_EQ(brick.m_Number, 32);
}

TEST_F(BrickTest, NeonBricksAreBiggerFromTheirNextRefresh) {
    Brick& old = NewBrick(0, 0, 8);
    data->m_UseSkinType = SkinType::NEON;
    EXPECT_EQ(old.m_Image->size, (engine::Vec2{101, 101}));
    // Changing the skin does not touch existing bricks; size and sprite are picked up here.
    // Passing the same value 8 isolates the skin change.
    old.RefreshNumber(8, board->m_MaxValue);
    EXPECT_EQ(old.m_Image->size, (engine::Vec2{120, 120}));
    EXPECT_EQ(SpriteName(old), "UI/NEON/8");
}

TEST_F(BrickTest, MoveToCombineSlidesOneCellAndMarksTheBrick) {
    const std::pair<int, engine::Vec3> cases[] = {
        {1, {-105, 0, 0}}, {2, {105, 0, 0}}, {3, {0, 105, 0}}, {4, {0, -105, 0}}};
    for (const auto& [dir, offset] : cases) {
        SCOPED_TRACE(dir);
        Brick& brick = NewBrick(2, 2, 8);
        // The factory leaves a brick at the spawn line, so it is put in its cell first for the
        // offset to be measured from there.
        brick.Owner().SetLocalPosition(BoardGeometry::CellPosition(2, 2));
        brick.MoveToCombine(dir);
        EXPECT_TRUE(brick.m_Tween);
        // The extra frame gets past the tween's last step, where the flag clears and the brick is
        // marked.
        RunSeconds(brick.m_Time + kStep);
        EXPECT_FALSE(brick.m_Tween);
        EXPECT_TRUE(brick.m_Destory);
        EXPECT_EQ(brick.Owner().LocalPosition(), BoardGeometry::CellPosition(2, 2) + offset);
    }
}

TEST_F(BrickTest, MoveToCombineWithABadDirectionLogsAndStays) {
    Brick& brick = NewBrick(2, 2, 8);
    brick.MoveToCombine(5);
    RunSeconds(1);
    EXPECT_FALSE(brick.m_Destory);
    EXPECT_FALSE(brick.m_Tween);
    // Still at the spawn line, because this brick was never moved into a cell.
    EXPECT_EQ(brick.Owner().LocalPosition(), BoardGeometry::SpawnPosition(2));
    EXPECT_EQ(errors, (std::vector<std::string>{"Bricks.MoveToCombine dir error,value =5"}));
}

// The pulse swells the brick up to its neighbours' faces, never over them, and eases back to
// scale one within the brick time (no jump at its end).
TEST_F(BrickTest, MergePulseSwellsWithinItsCellAndEasesBack) {
    Brick& brick = NewBrick(1, 0, 8);
    brick.ShowCombine();
    const float side = brick.m_Image->size.x;
    float peak = 1, last = 1;
    bool shrinking = false;
    for (int frame = 0; frame < 30 && brick.m_Tween; ++frame) {
        RunFrames(1);
        const float scale = brick.Owner().LocalScale().x;
        // Half the swollen brick reaches at most where the next cell's brick begins.
        EXPECT_LE(scale * side / 2, BoardGeometry::kCellSize - side / 2 + 0.1f)
            << "frame " << frame;
        // Tests the flag from earlier frames before updating it: after one falling frame no later
        // frame may grow again.
        EXPECT_FALSE(shrinking && scale > last) << "frame " << frame;
        shrinking = shrinking || scale < last;
        peak = std::max(peak, scale);
        if (brick.m_Tween) {
            // While growing, a scale of exactly 1 is allowed; once shrinking, it must stay above 1
            // until the tween ends.
            EXPECT_GT(scale, 1.0f + (shrinking ? 0.0f : -1e-6f)) << "frame " << frame;
        }
        last = scale;
    }
    EXPECT_GT(peak, 1.05f) << "a pulse the eye sees";
    EXPECT_LT(last, 1.03f) << "it has eased most of the way back before it ends";
    EXPECT_FALSE(brick.m_Tween);
    EXPECT_EQ(brick.Owner().LocalScale(), (engine::Vec3{1, 1, 1}));
}

// A brick at row 2 waits 0.3 s, slides to row 9's cell in 0.5 s and is removed.
TEST_F(BrickTest, DropWaitsThenFallsSevenRowsAndIsRemoved) {
    Brick& brick = NewBrick(1, 2, 8);
    brick.Owner().SetLocalPosition(BoardGeometry::CellPosition(1, 2));
    // The drop destroys the object, so later lookups go by id rather than through the brick
    // reference.
    const uint64_t id = brick.Owner().Id();
    engine::Scene& scene = brick.Owner().GetScene();
    brick.MoveToDeep(0.3f);
    EXPECT_EQ(brick.m_Index, 9);
    // At 30 frames a second this is 8 frames, still inside the wait; the next 9 end mid-slide at
    // about 0.57 s, and the last 9 pass the 0.8 s total.
    RunSeconds(0.27f);
    EXPECT_EQ(scene.FindById(id)->LocalPosition(), BoardGeometry::CellPosition(1, 2));
    RunSeconds(0.3f);
    const float y = scene.FindById(id)->LocalPosition().y;
    EXPECT_LT(y, BoardGeometry::CellPosition(1, 2).y);
    EXPECT_GT(y, BoardGeometry::CellPosition(1, 9).y);
    RunSeconds(0.3f);
    EXPECT_EQ(scene.FindById(id), nullptr);
}

TEST_F(BrickTest, NextWaitsUnderItsColumn) {
    Next& next = *screen.next;
    const std::pair<int, float> cases[] = {{0, -210}, {2, 0}, {4, 210}};
    for (const auto& [index, x] : cases) {
        next.Init(index, 64);
        EXPECT_EQ(next.Owner().LocalPosition(), (engine::Vec3{x, -470, 0}));
        EXPECT_EQ(next.Index(), index);
        EXPECT_EQ(next.Value(), 64);
        EXPECT_EQ(next.m_Image->sprite->resourcePath, "UI/NOTEBOOK/64");
    }
    EXPECT_FALSE(next.m_Image->raycastTarget);
}

TEST_F(BrickTest, FactoryWithoutATemplateLogsAndMakesNothing) {
    screen.factory->m_brick = nullptr;
    EXPECT_EQ(screen.factory->CreateBrick(0, 0, 2, 8192), nullptr);
    // Counted before the shot below, which asks the factory again.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    // A shot then adds nothing, and the round goes on.
    board->Selected(1, 2);
    EXPECT_EQ(BoardColumns(), Columns(5));
    EXPECT_EQ(board->State(), GameState::Tween);
}

}  // namespace
