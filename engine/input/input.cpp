/*
 * Turns queued pointer, key and wheel events into the state one frame sees, and converts points
 * between window pixels, canvas units and an object's local space. The Queue methods only store
 * events; BeginFrame replays and empties the queues, so what the game reads holds still until the
 * next BeginFrame. The conversions depend only on the stored screen geometry and, for local
 * points, on the object's transform.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace engine {

float ScreenGeometry::Scale() const {
    if (canvasSize.x <= 0 || canvasSize.y <= 0)
        return 1;
    // The smaller ratio lets the whole canvas fit: a 1280x1136 window over a 640x1136 canvas gives
    // min(2, 1) = 1, with bars at the sides.
    return std::min(windowSize.x / canvasSize.x, windowSize.y / canvasSize.y);
}

Vec2 ScreenGeometry::ScreenToCanvas(Vec2 screen) const {
    const float s = Scale();
    return {(screen.x - windowSize.x / 2) / s, (screen.y - windowSize.y / 2) / s};
}

Vec2 ScreenGeometry::CanvasToScreen(Vec2 canvas) const {
    const float s = Scale();
    return {canvas.x * s + windowSize.x / 2, canvas.y * s + windowSize.y / 2};
}

bool Input::KeyWentDown(std::string_view key) const {
    return keysDown_.count(std::string(key)) != 0;
}

Vec2 Input::ScreenToViewport(Vec2 screen) const {
    const Vec2 size = screen_.windowSize;
    return {size.x > 0 ? screen.x / size.x : 0, size.y > 0 ? screen.y / size.y : 0};
}

Vec2 Input::ScreenToLocalPointInRectangle(const SceneObject& rectangle, Vec2 screen) const {
    const Vec2 canvas = ScreenToCanvas(screen);
    const Vec3 local = rectangle.WorldToLocal({canvas.x, canvas.y, 0});
    return {local.x, local.y};
}

void Input::QueuePointerDown(Vec2 screen) {
    pointerQueue_.push_back({EventKind::Down, screen});
}
void Input::QueuePointerMove(Vec2 screen) {
    pointerQueue_.push_back({EventKind::Move, screen});
}
void Input::QueuePointerUp(Vec2 screen) {
    pointerQueue_.push_back({EventKind::Up, screen});
}
void Input::QueueKeyDown(std::string key) {
    keyQueue_.push_back(std::move(key));
}

void Input::BeginFrame() {
    wentDown_ = wentUp_ = false;
    // Replayed in order, so a press and release queued between two frames set both wentDown_ and
    // wentUp_ while held_ ends false.
    for (const PointerEvent& e : pointerQueue_) {
        position_ = e.position;
        switch (e.kind) {
            case EventKind::Down:
                // A repeated Down while held, or an Up with nothing held, moves the position but
                // raises no flag.
                if (!held_)
                    wentDown_ = true;
                held_ = true;
                break;
            case EventKind::Up:
                if (held_)
                    wentUp_ = true;
                held_ = false;
                break;
            case EventKind::Move:
                break;
        }
    }
    pointerQueue_.clear();
    keysDown_.clear();
    for (auto& key : keyQueue_)
        keysDown_.insert(std::move(key));
    keyQueue_.clear();
    wheel_ = wheelQueue_;
    wheelQueue_ = 0;
}

}  // namespace engine
