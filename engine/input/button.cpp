#include "engine/input/button.h"

#include <cmath>

#include "engine/app/context.h"
#include "engine/input/input.h"
#include "engine/scene/clip_rect.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

bool Contains(const SceneObject& object, const Image& image, Vec2 canvasPoint) {
    const Vec3 scale = object.WorldScale();
    if (scale.x == 0 || scale.y == 0)
        return false;
    const Vec3 local = object.WorldToLocal({canvasPoint.x, canvasPoint.y, 0});
    // The image is centred on the local origin: a width of 100 accepts x from -50 to 50, edges
    // included.
    return std::fabs(local.x) <= image.size.x / 2 && std::fabs(local.y) <= image.size.y / 2;
}

// Whether the point lies inside the clip of `object` (its rectangle, centred on it).
bool InsideClip(const SceneObject& object, const ClipRect& clip, Vec2 canvasPoint) {
    const Vec3 centre = object.WorldPosition();
    return std::fabs(canvasPoint.x - centre.x) <= clip.size.x / 2 &&
           std::fabs(canvasPoint.y - centre.y) <= clip.size.y / 2;
}

// The last drawn hit image's object in the subtree, depth first in drawing order. What a clip
// does not draw takes no hits: `clippedOut` when the point lies outside the clip that holds
// this object (the nearest one above it, as clips do not nest).
void FindTopmost(const SceneObject& object, Vec2 canvasPoint, bool clippedOut,
                 const SceneObject*& topmost) {
    if (!object.ActiveSelf() || object.IsDestroyed())
        return;
    bool childrenClippedOut = clippedOut;
    for (const auto& component : object.Components()) {
        const auto* image = dynamic_cast<const Image*>(component.get());
        if (image != nullptr && image->raycastTarget && !clippedOut &&
            Contains(object, *image, canvasPoint))
            topmost = &object;
        if (const auto* clip = dynamic_cast<const ClipRect*>(component.get()))
            childrenClippedOut = !InsideClip(object, *clip, canvasPoint);
    }
    for (const auto& child : object.Children())
        FindTopmost(*child, canvasPoint, childrenClippedOut, topmost);
}

}  // namespace

const SceneObject* Button::HitObject(const Scene& scene, Vec2 canvasPoint) {
    const SceneObject* topmost = nullptr;
    FindTopmost(const_cast<Scene&>(scene).Root(), canvasPoint, false, topmost);
    return topmost;
}

Button* Button::Pick(const Scene& scene, Vec2 canvasPoint) {
    const SceneObject* topmost = HitObject(scene, canvasPoint);
    for (const SceneObject* o = topmost; o != nullptr; o = o->Parent()) {
        for (const auto& component : o->Components()) {
            auto* button = dynamic_cast<Button*>(component.get());
            if (button != nullptr && button->Enabled())
                return button;
        }
    }
    return nullptr;
}

void Button::Update(float /*deltaTime*/) {
    if (!HasCurrent() || Current().input == nullptr || Current().scene == nullptr)
        return;
    Track(*Current().input);
}

void Button::Track(const Input& input) {
    const Vec2 point = input.ScreenToCanvas(input.PointerPosition());
    const Scene& scene = *Current().scene;
    if (input.PointerWentDown()) {
        pressed_ = Pick(scene, point) == this;
        downPoint_ = point;
    }
    // A move of 20 by 15 units is 25 away and cancels. Moving back does not revive the press, as
    // only a new pointer down sets pressed_.
    if (pressed_ && std::hypot(point.x - downPoint_.x, point.y - downPoint_.y) > kDragCancel)
        pressed_ = false;
    if (!input.PointerWentUp())
        return;
    // A press and release within one frame still click, because the press was handled above.
    const bool clicked = pressed_ && Pick(scene, point) == this;
    pressed_ = false;
    if (clicked && onClick) {
        // The handler may replace this button's own onClick; run a copy.
        const auto handler = onClick;
        handler();
    }
}

}  // namespace engine
