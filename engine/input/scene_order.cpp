/*
 * Answers ancestry and drawing-order questions by walking Parent() links towards the root, keeping
 * no state between calls.
 */
#include "engine/input/scene_order.h"

#include <vector>

#include "engine/scene/clip_rect.h"
#include "engine/scene/scene_object.h"

namespace engine {

bool IsInside(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (o == &ancestor)
            return true;
    }
    return false;
}

const SceneObject* ClipAround(const SceneObject& object) {
    // Starts at the parent, so a ClipRect on the object itself does not count.
    for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        if (o->GetComponent<ClipRect>() != nullptr)
            return o;
    }
    return nullptr;
}

bool DrawnBefore(const SceneObject& a, const SceneObject& b) {
    std::vector<const SceneObject*> pathA, pathB;
    for (const SceneObject* o = &a; o != nullptr; o = o->Parent())
        pathA.insert(pathA.begin(), o);
    for (const SceneObject* o = &b; o != nullptr; o = o->Parent())
        pathB.insert(pathB.begin(), o);
    size_t i = 0;
    // Paths run root first; for root/x/y and root/x/z this stops at i = 2, with the shared parent
    // at i - 1.
    while (i < pathA.size() && i < pathB.size() && pathA[i] == pathB[i])
        ++i;
    // An object compared with itself also ends here, and equal lengths give false.
    if (i == pathA.size() || i == pathB.size())
        return pathA.size() < pathB.size();  // an ancestor is drawn first
    // Needs a common root, so that i is at least 1.
    for (const auto& child : pathA[i - 1]->Children()) {
        if (child.get() == pathA[i])
            return true;
        if (child.get() == pathB[i])
            return false;
    }
    return false;
}

}  // namespace engine
