// The bottom line rests quietly while the board is far off and beats, brighter and thicker the
// closer the lowest brick comes.
#include <algorithm>

#include "engine/scene/image.h"
#include "game/board/BottomLineWarning.h"
#include "game/board/Brick.h"
#include "tests/game/feedback/feedback_fixture.h"

namespace {

class BottomLineWarningTest : public FeedbackTest {
  protected:
    BottomLineWarningTest() {
        engine::SceneObject& lineObject = Asleep("BottomLine");
        lineObject.SetLocalPosition({0, -300, 0});
        line = &lineObject.AddComponent<engine::Image>();
        bricks = &scene().CreateObject("BoardContent");
        warning = &lineObject.AddComponent<BottomLineWarning>();
        warning->m_Line = line;
        warning->m_Bricks = bricks;
        lineObject.SetActive(true);
    }
    void BrickAt(float y) {
        engine::SceneObject& brick = scene().CreateObject("Brick", bricks);
        brick.SetLocalPosition({0, y, 0});
        brick.AddComponent<Brick>();
    }
    // The brightest and thickest the line gets over a second.
    std::pair<float, float> Peak() {
        float alpha = 0, thickness = 0;
        for (int i = 0; i < 30; ++i) {
            RunFrames(1);
            alpha = std::max(alpha, line->color.a);
            thickness = std::max(thickness, line->Owner().LocalScale().y);
        }
        return {alpha, thickness};
    }

    engine::Image* line = nullptr;
    engine::SceneObject* bricks = nullptr;
    BottomLineWarning* warning = nullptr;
};

TEST_F(BottomLineWarningTest, RestsWhileTheBoardIsFarAndBeatsHarderAsABrickCloses) {
    BrickAt(200);  // far above
    const auto far = Peak();
    EXPECT_FLOAT_EQ(far.first, warning->m_RestAlpha);
    EXPECT_FLOAT_EQ(far.second, 1);

    BrickAt(-300 + 50.5f + 150);  // its lower edge 150 units above the line
    const auto near = Peak();
    EXPECT_GT(near.first, far.first);
    EXPECT_GT(near.second, 1.1f);

    BrickAt(-300 + 50.5f + 10);  // nearly touching
    const auto touching = Peak();
    EXPECT_GT(touching.first, near.first);
    EXPECT_GT(touching.second, near.second);
}

}  // namespace
