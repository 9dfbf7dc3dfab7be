/*
 * Tests how the backend fits the canvas into windows of different shapes and how it turns SDL
 * events into pointer, key and lifecycle state. The letterbox tests draw into the whole window and
 * check both the canvas and the bars around it. The event tests push made-up SDL events, then call
 * the fixture's Poll, which lets the backend translate them into the Input and Lifecycle objects
 * that the assertions read. Lifecycle notifications are also recorded in a list, so their order
 * and repeats can be checked.
 */
#include <string>
#include <vector>

#include "engine/app/frame_clock.h"
#include "engine/app/lifecycle.h"
#include "engine/input/input.h"
#include "tests/engine/backend/sdl/offscreen_fixture.h"

namespace engine::testing_sdl {
namespace {

struct WindowCase {
    const char* name;
    Vec2 window;
    SDL_Rect canvas;  // where the 640 x 1136 canvas lands, in window pixels
};

class Letterbox : public OffscreenTest, public ::testing::WithParamInterface<WindowCase> {
  protected:
    // Replaces the fixture's default window with the one of the current case.
    void SetUp() override { OpenBackend(GetParam().window); }
};

TEST_P(Letterbox, CanvasIsScaledToFitAndCentred) {
    const SDL_Rect expected = GetParam().canvas;
    AddImage({0, 0, 0}, {640, 1136}, {1, 1, 1, 1});    // the whole canvas, white
    AddImage({0, 0, 0}, {64, 64}, {1, 0, 0, 1});       // its centre
    // Spans y 900..1100 while the canvas ends at 568, so in a tall window unclipped drawing could
    // reach the upper bar.
    AddImage({0, 1000, 0}, {640, 200}, {0, 0, 1, 1});  // off the canvas: clipped
    // Reads the whole window, because a canvas capture would not include the bars.
    const Frame frame = DrawWindow();
    ASSERT_EQ(frame.width, static_cast<int>(GetParam().window.x));

    const SDL_Rect canvas = backend->CanvasRect();
    // One pixel of slack covers the rounding of scaled sizes and halved margins.
    EXPECT_NEAR(canvas.x, expected.x, 1);
    EXPECT_NEAR(canvas.y, expected.y, 1);
    EXPECT_NEAR(canvas.w, expected.w, 1);
    EXPECT_NEAR(canvas.h, expected.h, 1);
    const int cx = expected.x + expected.w / 2, cy = expected.y + expected.h / 2;
    EXPECT_EQ(frame.At(cx, cy), kRed);
    EXPECT_EQ(frame.At(expected.x + 2, expected.y + 2), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(frame.At(expected.x + expected.w - 3, expected.y + expected.h - 3),
              (Rgba{255, 255, 255, 255}));

    // The bars keep the dark neutral colour and nothing drawn spills into them.
    const Rgba bar{23, 23, 26, 255};
    // Bars are sampled only where the case has them; a 1-pixel margin, as in SmallPhone, is within
    // the rounding and is skipped.
    if (expected.x > 1) {
        EXPECT_TRUE(Near(frame.At(0, cy), bar)) << frame.At(0, cy);
        EXPECT_TRUE(Near(frame.At(frame.width - 1, 2), bar));
    }
    if (expected.y > 1) {
        EXPECT_TRUE(Near(frame.At(cx, 0), bar)) << frame.At(cx, 0);
        EXPECT_TRUE(Near(frame.At(cx, frame.height - 1), bar));
    }
}

// The scale is the smaller of width / 640 and height / 1136. Landscape: 640 / 1136 = 0.563, so the
// canvas is 361 wide and starts at (1136 - 361) / 2, rounded to 388. SmallPhone is limited by its
// width: 450 / 640 gives a height of 799.
INSTANTIATE_TEST_SUITE_P(Windows, Letterbox,
                         ::testing::Values(WindowCase{"Reference", {640, 1136}, {0, 0, 640, 1136}},
                                           WindowCase{"Wide", {1000, 1136}, {180, 0, 640, 1136}},
                                           WindowCase{"Tall", {640, 1400}, {0, 132, 640, 1136}},
                                           WindowCase{"SmallPhone", {450, 800}, {0, 1, 450, 799}},
                                           WindowCase{
                                               "Landscape", {1136, 640}, {388, 0, 361, 640}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Feeds events to a backend whose window is wider than the canvas, so a mapping that forgot the
// 180-pixel bar would show up. The push helpers only queue events; input state is to be read after
// Poll.
class WindowEvents : public OffscreenTest {
  protected:
    void SetUp() override {
        OpenBackend({1000, 1136});  // canvas at x 180..820
        // SDL's queue is shared by the process, so events left by window creation or earlier tests
        // are dropped before the recording starts.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        lifecycle.Subscribe([this](AppEvent e) { events.push_back(e); });
    }
    // The backend must deliver its events before BeginFrame, which starts the frame whose
    // went-down and went-up state the tests then read.
    void Poll() {
        backend->Poll(input, lifecycle);
        input.BeginFrame();
    }
    static void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that belongs to the type may be filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which, e.motion.x = x, e.motion.y = y;
        } else {
            e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // SDL gives finger positions as fractions of the window, from 0 to 1, unlike the mouse's
        // pixels.
        e.tfinger.fingerId = finger, e.tfinger.x = x, e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void PushWindow(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        SDL_PushEvent(&e);
    }
    static void PushKey(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }

    Input input;
    Lifecycle lifecycle;
    std::vector<AppEvent> events;
};

TEST_F(WindowEvents, MousePositionsMapThroughTheLetterboxToCanvasPoints) {
    // The scale is 1 here, so canvas x is the pixel x - 500 and canvas y is 568 - the pixel y.
    PushMouse(SDL_MOUSEBUTTONDOWN, 500, 568);  // the window's centre is the canvas origin
    Poll();
    ASSERT_TRUE(input.PointerWentDown());
    EXPECT_EQ(input.Screen().windowSize, (Vec2{1000, 1136}));
    Vec2 canvas = input.ScreenToCanvas(input.PointerPosition());
    EXPECT_NEAR(canvas.x, 0, 1);
    EXPECT_NEAR(canvas.y, 0, 1);

    PushMouse(SDL_MOUSEMOTION, 180, 0);  // top-left corner of the canvas
    Poll();
    canvas = input.ScreenToCanvas(input.PointerPosition());
    EXPECT_NEAR(canvas.x, -320, 1);
    EXPECT_NEAR(canvas.y, 568, 1);

    // The last pixel maps to (319, -567), within one unit of the corner.
    PushMouse(SDL_MOUSEBUTTONUP, 819, 1135);  // bottom-right corner
    Poll();
    EXPECT_TRUE(input.PointerWentUp());
    canvas = input.ScreenToCanvas(input.PointerPosition());
    EXPECT_NEAR(canvas.x, 320, 1);
    EXPECT_NEAR(canvas.y, -568, 1);
}

TEST_F(WindowEvents, ATapCountsOnceThroughItsFingerEvents) {
    PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    // SDL can send a mouse event of its own for a touch, marked with this id. It names the same
    // spot, 0.25 * 1000 = 250 and 0.75 * 1136 = 852, and must not count as a second press.
    PushMouse(SDL_MOUSEBUTTONDOWN, 250, 852, SDL_TOUCH_MOUSEID);
    Poll();
    EXPECT_TRUE(input.PointerWentDown());
    const Vec2 canvas = input.ScreenToCanvas(input.PointerPosition());
    EXPECT_NEAR(canvas.x, 250 - 500, 1);
    EXPECT_NEAR(canvas.y, 568 - 852, 1);

    // A second finger is not the pointer; lifting it changes nothing.
    PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.1f);
    PushFinger(SDL_FINGERUP, 8, 0.9f, 0.1f);
    Poll();
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FALSE(input.PointerWentUp());

    // The simulated release must not end the press; only lifting finger 7, which started it, does.
    PushMouse(SDL_MOUSEBUTTONUP, 250, 852, SDL_TOUCH_MOUSEID);
    Poll();
    EXPECT_TRUE(input.PointerHeld());
    PushFinger(SDL_FINGERUP, 7, 0.25f, 0.75f);
    Poll();
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_FALSE(input.PointerHeld());
}

TEST_F(WindowEvents, KeysArriveAsLowerCaseNames) {
    const std::vector<std::pair<SDL_Keycode, std::string>> keys{{SDLK_LEFT, "left"},
                                                                {SDLK_RIGHT, "right"},
                                                                {SDLK_SPACE, "space"},
                                                                {SDLK_RETURN, "return"},
                                                                {SDLK_KP_ENTER, "return"},
                                                                {SDLK_ESCAPE, "escape"},
                                                                {SDLK_a, "a"},
                                                                {SDLK_z, "z"},
                                                                {SDLK_7, "7"}};
    // Each key gets its own poll, so a name is checked in the very frame its key arrives.
    for (const auto& [code, name] : keys) {
        PushKey(code);
        Poll();
        EXPECT_TRUE(input.KeyWentDown(name)) << name;
    }
    // A held key keeps sending key-down events marked as repeats, and these must not look like new
    // presses.
    PushKey(SDLK_LEFT, /*repeat=*/true);
    Poll();
    EXPECT_FALSE(input.KeyWentDown("left"));
}

TEST_F(WindowEvents, WindowStatesBecomeLifecycleNotifications) {
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    Poll();
    EXPECT_TRUE(backend->Minimised());
    EXPECT_TRUE(lifecycle.Paused());
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    Poll();
    EXPECT_FALSE(backend->Minimised());
    PushWindow(SDL_WINDOWEVENT_CLOSE);
    Poll();
    // One notification per window event, in the order pushed; losing focus and being minimised
    // stay separate.
    EXPECT_EQ(events, (std::vector<AppEvent>{AppEvent::FocusLost, AppEvent::Pause, AppEvent::Resume,
                                             AppEvent::FocusGained, AppEvent::Quit}));
    EXPECT_TRUE(lifecycle.QuitRequested());
}

TEST_F(WindowEvents, PhoneBackgroundIsReportedAsTheEventIsPosted) {
    Poll();  // the backend learns the lifecycle to report to
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);
    // Checked before any Poll, so the pause must have been reported from within SDL_PushEvent. A
    // phone may suspend the app before its loop polls again.
    EXPECT_EQ(events, std::vector<AppEvent>{AppEvent::Pause});
    e.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
    // The queued events are now polled as well and must not be reported a second time.
    Poll();
    EXPECT_EQ(events, (std::vector<AppEvent>{AppEvent::Pause, AppEvent::Resume}));
}

TEST_F(WindowEvents, SdlQuitRequestsQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    Poll();
    EXPECT_TRUE(lifecycle.QuitRequested());
}

TEST_F(WindowEvents, OffscreenFramesStepExactlyOneTargetFrame) {
    FrameClock clock;
    clock.SetTargetFrameRate(30);
    // The step comes from the target rate, not from elapsed time, so offscreen runs advance the
    // same however fast the machine is: 1/30 s, then 1/60 s.
    EXPECT_FLOAT_EQ(backend->FrameDelta(clock), 1.0f / 30);
    clock.SetTargetFrameRate(60);
    EXPECT_FLOAT_EQ(backend->FrameDelta(clock), 1.0f / 60);
}

}  // namespace
}  // namespace engine::testing_sdl
