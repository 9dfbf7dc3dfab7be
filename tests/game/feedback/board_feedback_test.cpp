#include "engine/particles/particle_emitter.h"
#include "game/feedback/BoardFeedback.h"
#include "game/feedback/EffectManager.h"
#include "game/feedback/ScoreTweener.h"
#include "game/feedback/ShakeManager.h"
#include "game/skins/HexColor.h"
#include "tests/game/board/board_fixture.h"

namespace {

// A merge on the real board with the feedback managers placed by BuildBoardFeedback: the burst
// and the pop-up appear at the surviving brick, wherever the board content has moved, and the
// screen shakes.
class BoardFeedbackTest : public BoardTest {
  protected:
    void StartWithFeedback(const Columns& columns) {
        StartWith(columns, 100);
        feedback =
            BuildBoardFeedback(*screen.content, *screen.contentRoot->Parent(), *screen.contentRoot);
    }
    std::vector<engine::SceneObject*> Bursts() const {
        std::vector<engine::SceneObject*> bursts;
        for (const auto& child : feedback.effects->Owner().Children()) {
            if (child->ActiveSelf() && !child->IsDestroyed())
                bursts.push_back(child.get());
        }
        return bursts;
    }

    BoardFeedback feedback;
};

TEST_F(BoardFeedbackTest, MergeBurstsAndPopsUpAtTheSurvivorAndShakesTheScreen) {
    StartWithFeedback({{}, {}, {4, 8}, {}, {}});
    StopDescent();
    data->m_UseSkinType = SkinType::NEON;
    ShootValue(2, 8);
    const engine::Vec3 rest = screen.content->LocalPosition();
    ASSERT_TRUE(RunUntil([&] { return !Bursts().empty(); }));
    const Brick* survivor = BrickAt(2, 1);
    ASSERT_NE(survivor, nullptr);

    const auto bursts = Bursts();
    ASSERT_EQ(bursts.size(), 1u);
    const engine::Vec3 burstAt = bursts[0]->WorldPosition();
    const engine::Vec3 brickAt = survivor->Owner().WorldPosition();
    EXPECT_NEAR(burstAt.x, brickAt.x, 1e-3);
    EXPECT_NEAR(burstAt.y, brickAt.y, 1e-3);
    const auto* emitter = bursts[0]->Children().front()->GetComponent<engine::ParticleEmitter>();
    ASSERT_NE(emitter, nullptr);
    EXPECT_TRUE(emitter->IsAlive());
    EXPECT_EQ(emitter->StartColor(), tool::HexcolorTofloat("#1183b2"));  // NEON, 8

    bool shook = false;
    ASSERT_TRUE(RunUntil([&] {
        shook = shook || screen.content->LocalPosition() != rest;
        return !engine::Current().scene->FindComponents<ScoreTweener>().empty();
    }));
    const auto popups = engine::Current().scene->FindComponents<ScoreTweener>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->m_Score->text, "+16");
    const engine::Vec3 popupAt = popups[0]->Owner().WorldPosition();
    const engine::Vec3 cellAt = BrickAt(2, 1)->Owner().WorldPosition();
    // It starts over the merged brick, its tag clear of the brick's digits (the screen may be
    // mid-shake), and rises a little, ending short of the middle of the brick above.
    const float tagHalf = popups[0]->m_Backing->size.y / 2;
    const float digitsTop = popups[0]->m_Score->fontSize / 2;
    EXPECT_NEAR(popupAt.x, cellAt.x, 8);
    EXPECT_GE(popupAt.y - tagHalf, cellAt.y + digitsTop - 8);
    EXPECT_GT(popups[0]->m_Offset.y, 0);
    EXPECT_LT(popupAt.y - cellAt.y + popups[0]->m_Offset.y, BoardGeometry::kCellSize - 8);
    EXPECT_TRUE(shook);

    ASSERT_TRUE(Settle());
    RunSeconds(2.0f);
    EXPECT_TRUE(Bursts().empty());
    EXPECT_TRUE(engine::Current().scene->FindComponents<ScoreTweener>().empty());
    EXPECT_EQ(screen.content->LocalPosition(), rest);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace

namespace {

// The waiting brick is drawn at the board bricks' size, Neon's larger one too.
TEST_F(BoardFeedbackTest, WaitingBrickMatchesTheBoardBricksInNeon) {
    StartWithFeedback({{}, {}, {4}, {}, {}});
    StopDescent();
    data->m_UseSkinType = SkinType::NEON;
    ShootValue(0, 2);
    ASSERT_TRUE(RunUntil([&] { return BrickAt(0, 0) != nullptr; }));
    RunFrames(1);
    const engine::Vec2 onBoard = BrickAt(0, 0)->m_Image->size;
    const engine::Vec2 waiting = screen.next->m_Image->size;
    EXPECT_GT(onBoard.x, 101);
    EXPECT_EQ(waiting.x, onBoard.x);
    EXPECT_EQ(waiting.y, onBoard.y);
}

}  // namespace
