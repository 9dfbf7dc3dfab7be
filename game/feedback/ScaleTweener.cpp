/*
 * Starts the scale loop from 1 on enable, whatever scale an earlier run left, and kills the
 * object's tweens on disable because a loop of -1 has no end.
 */
#include "game/feedback/ScaleTweener.h"

#include "engine/scene/scene_object.h"
#include "game/feedback/CurrentTweens.h"

void ScaleTweener::OnEnable() {
    Owner().SetLocalScale({1, 1, 1});
    if (engine::TweenRunner* tweens = CurrentTweens())
        tweens->ScaleLocal(Owner(), MaxScale, time).SetLoops(-1, engine::LoopType::Yoyo);
}

void ScaleTweener::OnDisable() {
    if (engine::TweenRunner* tweens = CurrentTweens())
        tweens->KillTweensOf(Owner());
}
