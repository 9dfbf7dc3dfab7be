/*
 * Checks the input state one frame at a time, then the geometry that relates window, canvas and
 * object space. Queued events have no effect until BeginFrame, which applies them and clears the
 * edges of the frame before. Held state and position last across frames, while "went down" and
 * "went up" do not.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

TEST(Input, PointerEdgesHoldForExactlyOneFrame) {
    Input input;
    input.QueuePointerDown({10, 20});
    input.BeginFrame();
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FALSE(input.PointerWentUp());
    input.QueuePointerMove({30, 40});
    input.BeginFrame();
    EXPECT_FALSE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), (Vec2{30, 40}));
    input.QueuePointerUp({35, 45});
    input.BeginFrame();
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.PointerHeld());
    // A frame with nothing queued must still clear the edge, or one release would be seen twice.
    input.BeginFrame();
    EXPECT_FALSE(input.PointerWentUp());
}

TEST(Input, TapWithinOneFrameReportsDownAndUp) {
    Input input;
    input.QueuePointerDown({1, 1});
    input.QueuePointerUp({1, 1});
    input.BeginFrame();
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerWentUp());
    // Both edges are reported, but held reflects the state after the last event.
    EXPECT_FALSE(input.PointerHeld());
}

TEST(Input, SecondDownWhileHeldIsNotANewPress) {
    Input input;
    input.QueuePointerDown({1, 1});
    input.BeginFrame();
    // A repeated down, such as from a second finger, changes no edge because the pointer is
    // already held.
    input.QueuePointerDown({2, 2});
    input.BeginFrame();
    EXPECT_FALSE(input.PointerWentDown());
    EXPECT_TRUE(input.PointerHeld());
}

TEST(Input, KeysWentDownOnlyInTheirFrame) {
    Input input;
    input.QueueKeyDown("t");
    input.BeginFrame();
    EXPECT_TRUE(input.KeyWentDown("t"));
    EXPECT_FALSE(input.KeyWentDown("d"));
    input.BeginFrame();
    EXPECT_FALSE(input.KeyWentDown("t"));
}

TEST(ScreenGeometry, CanvasIsFittedAndCentred) {
    const struct {
        Vec2 window;
        Vec2 screen;
        Vec2 canvas;
    } cases[] = {
        {{640, 1136}, {320, 568}, {0, 0}},  // reference size: 1:1
        {{640, 1136}, {0, 0}, {-320, -568}},   {{320, 568}, {160, 0}, {0, -568}},  // half size
        {{1280, 1136}, {320, 568}, {-320, 0}},  // wide window: bars left and right
        {{640, 2272}, {320, 568}, {0, -568}},   // tall window: bars top and bottom
    };
    for (const auto& c : cases) {
        // The smaller of the two window ratios sets the scale and the rest becomes bars. For 1280
        // x 1136 the scale is 1 and the centre x is 640, so screen x 320 gives -320, the canvas's
        // left edge.
        ScreenGeometry g{c.window, {640, 1136}};
        const Vec2 canvas = g.ScreenToCanvas(c.screen);
        EXPECT_NEAR(canvas.x, c.canvas.x, 1e-3);
        EXPECT_NEAR(canvas.y, c.canvas.y, 1e-3);
        const Vec2 back = g.CanvasToScreen(canvas);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    }
}

TEST(Input, ViewportAndLocalPointInRectangle) {
    Input input;
    input.SetScreen({{320, 568}, {640, 1136}});
    // The viewport is the fraction of the window: 160 / 320 = 0.5 and 454.4 / 568 = 0.8.
    const Vec2 viewport = input.ScreenToViewport({160, 454.4f});
    EXPECT_NEAR(viewport.x, 0.5, 1e-4);
    EXPECT_NEAR(viewport.y, 0.8, 1e-4);

    Scene scene;
    SceneObject& canvas = scene.CreateObject("Canvas");
    SceneObject& rect = canvas.CreateChild("Rect");
    rect.SetLocalPosition({100, -200, 0});
    rect.SetLocalScale({2, 2, 1});
    // The window is half the reference size, so 50 pixels right of centre is canvas (100, 0). Less
    // the position (100, -200) that is (0, 200), and divided by scale 2 it is (0, 100).
    const Vec2 local = input.ScreenToLocalPointInRectangle(rect, {160 + 50, 284});
    EXPECT_NEAR(local.x, (100 - 100) / 2.0, 1e-3);
    EXPECT_NEAR(local.y, (0 + 200) / 2.0, 1e-3);
}

}  // namespace
}  // namespace engine
