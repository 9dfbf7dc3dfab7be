#include <gtest/gtest.h>

#include <vector>

#include "engine/app/app.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/input/button.h"
#include "engine/scene/clip_rect.h"
#include "engine/scene/image.h"

namespace engine {
namespace {

// A frame loop whose pointer presses and releases are given in canvas units.
class ButtonTest : public ::testing::Test {
  protected:
    ButtonTest() : app_(backend_, 1) {}

    // The handler keeps a reference to clicks, so the counter must outlive any frame in which the
    // button can be clicked.
    SceneObject& MakeButton(const char* name, Vec3 position, Vec2 size, int& clicks,
                            SceneObject* parent = nullptr) {
        SceneObject& object = app_.GetScene().CreateObject(name, parent);
        object.SetLocalPosition(position);
        object.AddComponent<Image>().size = size;
        object.AddComponent<Button>().onClick = [&clicks] { ++clicks; };
        return object;
    }

    Vec2 Screen(Vec2 canvas) { return app_.GetInput().Screen().CanvasToScreen(canvas); }
    void Down(Vec2 canvas) {
        app_.GetInput().QueuePointerDown(Screen(canvas));
        app_.RunFrame();
    }
    void Move(Vec2 canvas) {
        app_.GetInput().QueuePointerMove(Screen(canvas));
        app_.RunFrame();
    }
    void Up(Vec2 canvas) {
        app_.GetInput().QueuePointerUp(Screen(canvas));
        app_.RunFrame();
    }
    void Tap(Vec2 canvas) {
        Down(canvas);
        Up(canvas);
    }

    // Declared before app_ because members are built in this order and app_ needs the backend.
    HeadlessBackend backend_;
    App app_;
};

TEST_F(ButtonTest, ClickNeedsDownAndUpInsideTheImage) {
    int clicks = 0;
    MakeButton("Play", {100, 50, 0}, {200, 80}, clicks);
    Tap({100, 50});
    EXPECT_EQ(clicks, 1);
    // The image covers x 0 to 200 and y 10 to 90, so (199, 89) is just inside and (201, 50) just
    // outside.
    Tap({199, 89});  // the corner is still inside
    EXPECT_EQ(clicks, 2);
    Tap({201, 50});
    EXPECT_EQ(clicks, 2);

    Down({100, 50});
    Up({300, 300});  // released elsewhere
    Down({300, 300});
    Up({100, 50});  // pressed elsewhere
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, PressAndReleaseInOneFrameClicks) {
    int clicks = 0;
    MakeButton("Play", {}, {100, 100}, clicks);
    // Both events are queued before the only frame, as with a quick tap on a slow frame; neither
    // may swallow the other.
    app_.GetInput().QueuePointerDown(Screen({0, 0}));
    app_.GetInput().QueuePointerUp(Screen({0, 0}));
    app_.RunFrame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TopmostTargetWinsAndPlainImagesBlock) {
    int under = 0, over = 0;
    MakeButton("Under", {}, {300, 300}, under);
    MakeButton("Over", {50, 0, 0}, {100, 100}, over);  // drawn later
    // Under spans x -150 to 150 and Over 0 to 100, so this point lies in both and the later-drawn
    // button takes it.
    Tap({50, 0});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap({-100, 0});  // only the lower one is there
    EXPECT_EQ(under, 1);

    // A backdrop with no button covers both.
    SceneObject& backdrop = app_.GetScene().CreateObject("Backdrop");
    // It fills the canvas and takes the hit, and having no button, it turns the tap into nothing.
    backdrop.AddComponent<Image>().size = {640, 1136};
    Tap({50, 0});
    Tap({-100, 0});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);

    // A backdrop that ignores the pointer lets clicks through.
    backdrop.GetComponent<Image>()->raycastTarget = false;
    Tap({50, 0});
    EXPECT_EQ(over, 2);
}

TEST_F(ButtonTest, ChildImagesClickTheirParentButton) {
    int clicks = 0;
    SceneObject& button = MakeButton("Wide", {}, {300, 100}, clicks);
    SceneObject& icon = button.CreateChild("Icon");
    icon.SetLocalPosition({100, 0, 0});
    icon.AddComponent<Image>().size = {80, 80};
    Tap({100, 0});
    EXPECT_EQ(clicks, 1);
    // The icon reaches past the button's own image: still the button.
    icon.SetLocalPosition({150, 0, 0});
    // The icon now spans x 110 to 190 while the button's image ends at 150, so only the child is
    // hit and the click passes up to its parent.
    Tap({185, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, HiddenDisabledAndCollapsedButtonsTakeNoClicks) {
    int clicks = 0;
    SceneObject& parent = app_.GetScene().CreateObject("Panel");
    SceneObject& button = MakeButton("Close", {}, {100, 100}, clicks, &parent);

    // Each state is undone before the next is set, so every tap tests a single cause.
    parent.SetActive(false);
    Tap({0, 0});
    parent.SetActive(true);
    // A zero scale cannot be inverted to bring the pointer into local space, so it has to count as
    // a miss.
    button.SetLocalScale({0, 0, 1});  // a pop-in that has not started
    Tap({0, 0});
    button.SetLocalScale({1, 1, 1});
    button.GetComponent<Button>()->SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 0);

    button.GetComponent<Button>()->SetEnabled(true);
    // Shows that the earlier taps failed because of those states and not because of a badly placed
    // button.
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ScaledAndRotatedParentsMoveTheRectangle) {
    int clicks = 0;
    SceneObject& parent = app_.GetScene().CreateObject("Panel");
    parent.SetLocalScale({2, 2, 1});
    MakeButton("Big", {}, {100, 40}, clicks, &parent);
    // Scale 2 turns 100 x 40 into 200 x 80, so x reaches 100; unscaled it would end at 50.
    Tap({90, 0});  // inside the doubled width
    EXPECT_EQ(clicks, 1);
    parent.SetLocalRotation(90);
    // Turned by 90 degrees, the area reaches 40 in x and 100 in y: (90, 0) misses and (0, 90)
    // hits.
    Tap({90, 0});  // now the long side is vertical
    Tap({0, 90});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, DraggingAwayCancelsTheClick) {
    int clicks = 0;
    MakeButton("Card", {}, {300, 300}, clicks);
    Down({0, 0});
    // Going past the limit cancels the press for good, and returning to the start does not revive
    // it. One unit short of the limit still clicks.
    Move({0, Button::kDragCancel + 1});
    Up({0, 0});  // back over the button, but it was a drag
    EXPECT_EQ(clicks, 0);
    Down({0, 0});
    Move({0, Button::kDragCancel - 1});
    Up({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AHandlerMayOpenAnotherButtonUnderThePointer) {
    int first = 0, second = 0;
    SceneObject& next = MakeButton("Next", {}, {100, 100}, second);
    next.SetActive(false);
    SceneObject& open = MakeButton("Open", {}, {100, 100}, first);
    // Replaces the handler from MakeButton, so first is counted here. It also hides its own button
    // while that button's click is being handled.
    open.GetComponent<Button>()->onClick = [&] {
        ++first;
        open.SetActive(false);
        next.SetActive(true);
    };
    Tap({0, 0});
    EXPECT_EQ(first, 1);
    // Next appears under the pointer during the release, but without a press of its own it must
    // wait for the following tap.
    EXPECT_EQ(second, 0);  // it was not pressed
    Tap({0, 0});
    EXPECT_EQ(second, 1);
}

// A list scrolled inside a clipped view: a row scrolled past the view's edge is not drawn there
// and takes no tap, also where nothing else covers it; a clip inside replaces the outer one.
TEST_F(ButtonTest, RowsOutsideTheirClipTakeNoTaps) {
    SceneObject& view = app_.GetScene().CreateObject("View");
    view.AddComponent<ClipRect>().size = {200, 100};
    int inside = 0, outside = 0, inner = 0;
    MakeButton("Inside", {0, 20, 0}, {180, 40}, inside, &view);
    MakeButton("Outside", {0, 90, 0}, {180, 40}, outside, &view);
    SceneObject& nested = app_.GetScene().CreateObject("Nested", &view);
    nested.SetLocalPosition({0, 200, 0});
    nested.AddComponent<ClipRect>().size = {200, 100};
    MakeButton("Inner", {0, 0, 0}, {180, 40}, inner, &nested);
    for (const Vec2 point : {Vec2{0, 20}, Vec2{0, 90}, Vec2{0, 200}})
        Tap(point);
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(outside, 0) << "a row past the view's edge took a tap";
    EXPECT_EQ(inner, 1);
}

}  // namespace
}  // namespace engine
