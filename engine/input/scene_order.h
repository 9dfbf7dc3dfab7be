#pragma once

namespace engine {

class SceneObject;

// True when `object` is `ancestor` or lies under it.
bool IsInside(const SceneObject& object, const SceneObject& ancestor);
// True when `a` is drawn before `b` (depth first, parents before children).
bool DrawnBefore(const SceneObject& a, const SceneObject& b);
// The nearest ancestor of `object` that clips its children (a ClipRect), or null.
const SceneObject* ClipAround(const SceneObject& object);

}  // namespace engine
