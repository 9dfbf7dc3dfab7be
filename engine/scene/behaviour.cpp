/*
 * Switches a behaviour on or off, refreshing its owner's activation on a real change, and tells
 * whether it may currently run.
 */
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (HasOwner())
        Owner().RefreshActivation();
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && HasOwner() && Owner().ActiveInHierarchy() && !Owner().IsDestroyed();
}

}  // namespace engine
