#include "game/feedback/FeedbackTemplates.h"

#include <memory>
#include <utility>

#include "engine/app/context.h"
#include "engine/assets/assets.h"
#include "engine/base/log.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/feedback/ScoreTweener.h"
#include "game/skins/SkinInfo.h"
#include "game/skins/SkinTextColor.h"
#include "game/skins/SkinType.h"

namespace {

engine::SceneObject& InactiveChild(engine::SceneObject& parent, const char* name) {
    engine::SceneObject& child = parent.CreateChild(name);
    child.SetActive(false);
    return child;
}

// The sparkle every burst throws, white so each particle tints it; without it the particles
// are plain squares. A scene built without assets (as tests build it) has none to load.
std::shared_ptr<const engine::Sprite> SparkSprite() {
    engine::Assets* assets = engine::HasCurrent() ? engine::Current().assets : nullptr;
    if (assets == nullptr)
        return nullptr;
    auto sprite = assets->LoadSprite("UI/Spark");
    if (sprite == nullptr)
        engine::log::Warn("Feedback: no sprite UI/Spark; the sparks are plain squares");
    return sprite;
}

// What sets one look of sparks apart; everything else is the emitter's default.
struct SparkLook {
    float minLifetime;
    float maxLifetime;
    float minSpeed;
    float maxSpeed;
    float gravity;  // pull downwards, units per second each second
    float startSize;
    float endSize;
    int burst;  // particles per burst
};

// A burst that reads as a reward: a ring of big sparkles, about half a brick across, thrown
// out past the neighbouring bricks, that shrink as they fall.
constexpr SparkLook kMergeSparks{0.45f, 0.85f, 160, 430, 420, 38, 10, 18};
// Fewer, smaller and quicker, thrown out with the sparks.
constexpr SparkLook kMergeGlints{0.3f, 0.6f, 220, 520, 300, 22, 4, 8};
// Long-lived small sparks drifting slowly down.
constexpr SparkLook kFireworkSparks{1.0f, 1.8f, 80, 260, 120, 12, 3, 40};

engine::ParticleEmitter& AddSparks(engine::SceneObject& object, const SparkLook& look,
                                   std::shared_ptr<const engine::Sprite> sprite) {
    auto& emitter = object.AddComponent<engine::ParticleEmitter>();
    engine::ParticleSettings& s = emitter.settings;
    s.minLifetime = look.minLifetime;
    s.maxLifetime = look.maxLifetime;
    s.minSpeed = look.minSpeed;
    s.maxSpeed = look.maxSpeed;
    s.gravity = {0, -look.gravity, 0};
    s.startSize = look.startSize;
    s.endSize = look.endSize;
    s.burstOnEnable = look.burst;
    emitter.sprite = std::move(sprite);
    return emitter;
}

}  // namespace

engine::SceneObject& BuildMergeBurstTemplate(engine::SceneObject& parent) {
    engine::SceneObject& effect = InactiveChild(parent, "MergeEffect");
    const auto spark = SparkSprite();
    AddSparks(effect.CreateChild("Particles"), kMergeSparks, spark);
    // White glints among the coloured sparks, so the burst stands out from a brick of its own
    // colour.
    AddSparks(effect.CreateChild("Glints"), kMergeGlints, spark).SetStartColor({1, 1, 1, 1});
    return effect;
}

engine::SceneObject& BuildFireworks(engine::SceneObject& parent) {
    struct Shell {
        engine::Vec3 position;
        engine::Color color;
    };
    const Shell shells[] = {
        {{-180, 260, 0}, {1.0f, 0.79f, 0.2f, 1}}, {{170, 330, 0}, {1.0f, 0.35f, 0.6f, 1}},
        {{0, 120, 0}, {0.4f, 0.9f, 1.0f, 1}},     {{-130, -60, 0}, {0.55f, 1.0f, 0.4f, 1}},
        {{150, -10, 0}, {0.85f, 0.5f, 1.0f, 1}},
    };
    engine::SceneObject& fireworks = InactiveChild(parent, "Fireworks");
    const auto spark = SparkSprite();
    for (const Shell& shell : shells) {
        engine::SceneObject& burst = fireworks.CreateChild("Shell");
        burst.SetLocalPosition(shell.position);
        AddSparks(burst, kFireworkSparks, spark).SetStartColor(shell.color);
    }
    return fireworks;
}

// The points sit on a tag of the skin's small panel in the skin's panel score colour, so they
// read over any brick or backdrop; the skin change swaps the tag's picture and recolours the
// points like every themed label.
engine::SceneObject& BuildScorePopupTemplate(engine::SceneObject& parent) {
    engine::SceneObject& popup = InactiveChild(parent, "ScoreHit");
    auto& tag = popup.AddComponent<engine::Image>();
    tag.sprite = LoadSkinSprite(SkinType::DAY, "PanelSmall");
    tag.size = {120, 58};
    tag.raycastTarget = false;
    auto& label = popup.AddComponent<engine::TextLabel>();
    label.fontSize = 40;
    label.color = {0.13f, 0.19f, 0.29f, 1};
    popup.AddComponent<SkinTextColor>().m_Field = "PauseScore";
    auto& tweener = popup.AddComponent<ScoreTweener>();
    tweener.m_Score = &label;
    tweener.m_Backing = &tag;
    tweener.m_Offset = {0, 30, 0};
    // Gone before a chain's next merge or two, so the tags of a chain do not pile up.
    tweener.m_time = 0.6f;
    return popup;
}
