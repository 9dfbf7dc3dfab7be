#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/base/math.h"

namespace engine {

class SceneObject;

// Where the canvas sits in the window: window size in pixels, and the canvas (reference
// layout units, origin at its centre, y up) scaled uniformly to fit and centred (letterbox).
struct ScreenGeometry {
    Vec2 windowSize{640, 1136};
    Vec2 canvasSize{640, 1136};

    float Scale() const;
    // Screen points are window pixels with the origin at the bottom-left, y up.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
};

// The primary pointer and the keys as the game sees them during one frame. A backend or a test
// script queues events between frames; BeginFrame applies them, so "went down" and "went up"
// hold for exactly one frame.
class Input {
  public:
    // --- game side ---
    bool PointerWentDown() const { return wentDown_; }
    bool PointerHeld() const { return held_; }
    bool PointerWentUp() const { return wentUp_; }
    // Screen position in window pixels, origin bottom-left.
    Vec2 PointerPosition() const { return position_; }
    // Key names are lower case: "left", "right", "up", "down", "space", "return", "escape",
    // "tab", "backtab" (Tab with Shift), "a".."z", "0".."9".
    bool KeyWentDown(std::string_view key) const;
    // How far the mouse wheel turned this frame, in notches: positive turns away from the player
    // (scrolling up a list), negative towards.
    float WheelNotches() const { return wheel_; }

    bool MultiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    bool CursorVisible() const { return cursorVisible_; }
    void SetCursorVisible(bool visible) { cursorVisible_ = visible; }

    const ScreenGeometry& Screen() const { return screen_; }
    void SetScreen(const ScreenGeometry& screen) { screen_ = screen; }
    // 0 at the bottom-left edge of the window, 1 at the top-right.
    Vec2 ScreenToViewport(Vec2 screen) const;
    Vec2 ScreenToCanvas(Vec2 screen) const { return screen_.ScreenToCanvas(screen); }
    // The screen point in the local space of a canvas object (its rectangle's centre is 0,0).
    Vec2 ScreenToLocalPointInRectangle(const SceneObject& rectangle, Vec2 screen) const;

    // --- backend side ---
    void QueuePointerDown(Vec2 screen);
    void QueuePointerMove(Vec2 screen);
    void QueuePointerUp(Vec2 screen);
    void QueueKeyDown(std::string key);
    void QueueWheel(float notches) { wheelQueue_ += notches; }
    // Applies queued events for the frame that starts now.
    void BeginFrame();

  private:
    enum class EventKind { Down, Move, Up };
    struct PointerEvent {
        EventKind kind;
        Vec2 position;
    };

    std::vector<PointerEvent> pointerQueue_;
    std::vector<std::string> keyQueue_;
    std::unordered_set<std::string> keysDown_;
    float wheelQueue_ = 0, wheel_ = 0;
    bool wentDown_ = false, held_ = false, wentUp_ = false;
    Vec2 position_{};
    bool multiTouch_ = true;
    bool cursorVisible_ = true;
    ScreenGeometry screen_;
};

}  // namespace engine
