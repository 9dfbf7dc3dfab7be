#pragma once

#include "engine/app/context.h"
#include "engine/tween/tween_runner.h"

// The running app's tweens, or null when no app runs (the widgets then do not animate).
inline engine::TweenRunner* CurrentTweens() {
    return engine::HasCurrent() ? engine::Current().tweens : nullptr;
}
