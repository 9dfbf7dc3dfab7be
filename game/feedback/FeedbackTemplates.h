#pragma once

namespace engine {
class SceneObject;
}

// The built-in looks of the feedback effects, for a scene that supplies none. Each is made
// inactive under `parent` and is a template or an effect to switch on.

// A merge burst: an object whose first child "Particles" carries the emitter, which bursts
// when a copy is switched on.
engine::SceneObject& BuildMergeBurstTemplate(engine::SceneObject& parent);
// Fireworks: a few bursts of long-lived sparks in festive colours, fired when switched on.
engine::SceneObject& BuildFireworks(engine::SceneObject& parent);
// A score pop-up: a label with a ScoreTweener that rises 100 units in 1 second.
engine::SceneObject& BuildScorePopupTemplate(engine::SceneObject& parent);
