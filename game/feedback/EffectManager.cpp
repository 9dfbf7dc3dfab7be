/*
 * Throws a particle burst for a merge, coloured and sized by the value made, and shows a fireworks
 * display; reduced motion turns both off. PlayEffect tints the shared template, copies it,
 * enlarges the copy, switches it on and has it destroyed later, while the fireworks are one object
 * that is shown and hidden again. Both leave their ending to AfterSeconds. Awake has to fill the
 * colour table first, or bursts get the default colour.
 */
#include "game/feedback/EffectManager.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/particles/particle_emitter.h"
#include "game/core/debug_manager.h"
#include "game/feedback/CurrentTweens.h"
#include "game/feedback/FeedbackTemplates.h"
#include "game/progress/ComfortSettings.h"
#include "game/progress/GameDataManager.h"
#include "game/skins/HexColor.h"

namespace {

constexpr int kMinValue = 2;
constexpr int kMaxValue = 8192;
constexpr float kEffectSeconds = 2.0f;

// One skin's colours for the values 2, 4, ... 8192.
using SkinColumn = std::array<const char*, 13>;

// clang-format off
constexpr SkinColumn kDay{"#56a034", "#279565", "#2b9fad", "#3a54ba", "#5a23c2", "#66239e",
    "#a620b7", "#d5224c", "#df3427", "#cd4516", "#e46515", "#b6a931", "#ffba00"};
constexpr SkinColumn kNeon{"#41b927", "#0d7362", "#1183b2", "#341783", "#702294", "#d03798",
    "#cf4b73", "#963c0d", "#beae3e", "#bdbf2b", "#81c63f", "#58ba3f", "#00fffc"};
constexpr SkinColumn kNotebook{"#18a892", "#239ea6", "#d0a437", "#cd6086", "#9c3e5e", "#c6275e",
    "#982692", "#d15555", "#ca5c24", "#d57749", "#de9247", "#d5b028", "#4b4b4b"};
constexpr SkinColumn kCoolSummer{"#50bea7", "#3b67c0", "#340fbc", "#6f3cc0", "#8144dc",
    "#5fcc32", "#7cb832", "#b3cc2f", "#8da125", "#63a71b", "#4aa337", "#309430", "#e9d840"};
constexpr SkinColumn kOuterSpace{"#ffffff", "#e1f4ff", "#92dcff", "#b1d9ff", "#96d7ff",
    "#b5eeff", "#58a8ff", "#31a9df", "#72d1fa", "#b0d7f4", "#84abc9", "#729ecb", "#5078ff"};
constexpr SkinColumn kWooden{"#A9FF47FF", "#A9FF47FF", "#A9FF47FF", "#85E6FFFF", "#85E6FFFF",
    "#85E6FFFF", "#D470FFFF", "#D470FFFF", "#D470FFFF", "#D470FFFF", "#FF3CA1FF", "#FF3171FF",
    "#ff7131ff"};
// clang-format on

std::map<int, std::string> ByValue(const SkinColumn& column) {
    // Position in the column decides the value: entry 0 is for 2, entry 1 for 4, and the
    // thirteenth, after twelve doublings, for 8192. A colour added or removed in the middle shifts
    // all those after it.
    std::map<int, std::string> colours;
    int value = kMinValue;
    for (const char* text : column) {
        colours.emplace(value, text);
        value *= 2;
    }
    return colours;
}

}  // namespace

void EffectManager::Awake() {
    BuildColorTable();
}

void EffectManager::BuildColorTable() {
    // emplace keeps an entry that already exists, so a rebuild without this would leave the old
    // colours in place.
    skinEffectColor.clear();
    // NIGHT shares DAY's colours.
    const std::pair<SkinType, const SkinColumn*> skins[] = {
        {SkinType::Wooden, &kWooden},
        {SkinType::DAY, &kDay},
        {SkinType::NIGHT, &kDay},
        {SkinType::NEON, &kNeon},
        {SkinType::NOTEBOOK, &kNotebook},
        {SkinType::OuterSpace, &kOuterSpace},
        {SkinType::CoolSummer, &kCoolSummer},
    };
    for (const auto& [skin, column] : skins)
        skinEffectColor.emplace(skin, ByValue(*column));
}

engine::Color EffectManager::EffectColor(int num) const {
    const GameDataManager* data = GameDataManager::Instance();
    if (data == nullptr)
        return {};
    const auto skin = skinEffectColor.find(data->UseSkinType());
    if (skin == skinEffectColor.end())
        return {};
    const auto text = skin->second.find(num);
    // A value within the range but not a power of two, such as 6, has no entry and gets the
    // default colour.
    return text == skin->second.end() ? engine::Color{} : tool::HexcolorTofloat(text->second);
}

engine::SceneObject& EffectManager::EffectRoot() {
    return m_EffectRoot != nullptr ? *m_EffectRoot : Owner();
}

void EffectManager::PlayEffect(engine::Vec3 pos, int num) {
    // Also keeps 0 and negative numbers away from the logarithm in GrowWithValue.
    if (num < kMinValue || num > kMaxValue) {
        DebugManager::Instance()->LogError("EffectManager.PlayEffect error param num " +
                                           std::to_string(num));
        return;
    }
    // Reduced motion: no bursts.
    if (ComfortSettings::instance()->ReducedMotion())
        return;
    if (m_Effect == nullptr)
        m_Effect = &BuildMergeBurstTemplate(EffectRoot());
    const auto& children = m_Effect->Children();
    // Only the first child is looked up and tinted; in the built-in template the second one, the
    // glints, keeps its white.
    engine::ParticleEmitter* emitter =
        children.empty() ? nullptr : children.front()->GetComponent<engine::ParticleEmitter>();
    if (emitter == nullptr) {
        DebugManager::Instance()->LogError(
            "EffectManager.PlayEffect get Particle error, particle is ");
        return;
    }
    // On the template, so this copy and every later one start with it.
    emitter->SetStartColor(EffectColor(num));

    engine::SceneObject& copy = Owner().GetScene().Instantiate(*m_Effect, &EffectRoot());
    // Has to come before SetActive, because the burst is thrown when the copy is switched on and
    // takes its particle count from these settings. It works on the copy, so growth does not add
    // up in the template from merge to merge.
    GrowWithValue(copy, num);
    copy.SetActive(true);
    copy.SetLocalPosition(pos);
    AfterSeconds(copy, kEffectSeconds, [&copy] { copy.GetScene().Destroy(copy); });
}

// A burst grows with the value made: each doubling past 2 throws a few more sparks, a little
// faster and bigger, so a 2048 bursts about twice as wide as a 4.
void EffectManager::GrowWithValue(engine::SceneObject& burst, int num) {
    // The tier is 0 for a 2, 1 for a 4 and 10 for a 2048. At tier 10 a layer throws 20 more
    // particles, at 1.7 times the speed and 1.5 times the start size; the built-in sparks go from
    // 18 to 38.
    const float tier = std::log2(static_cast<float>(num)) - 1;
    for (const auto& layer : burst.Children()) {
        if (auto* emitter = layer->GetComponent<engine::ParticleEmitter>()) {
            engine::ParticleSettings& s = emitter->settings;
            s.burstOnEnable += static_cast<int>(tier * 2);
            s.minSpeed *= 1 + 0.07f * tier;
            s.maxSpeed *= 1 + 0.07f * tier;
            s.startSize *= 1 + 0.05f * tier;
        }
    }
}

void EffectManager::PlayFireworksDisplay() {
    if (ComfortSettings::instance()->ReducedMotion())
        return;
    if (m_FireEffect == nullptr)
        m_FireEffect = &BuildFireworks(EffectRoot());
    engine::SceneObject& fireworks = *m_FireEffect;
    // Switching on is what fires the shells, so the object has to be hidden again before the next
    // display can start.
    fireworks.SetActive(true);
    AfterSeconds(fireworks, kEffectSeconds, [&fireworks] { fireworks.SetActive(false); });
}

void EffectManager::AfterSeconds(engine::SceneObject& object, float seconds,
                                 std::function<void()> done) {
    engine::TweenRunner* tweens = CurrentTweens();
    if (tweens == nullptr) {
        // With no tweens to wait on, the end comes at once and a burst is destroyed inside this
        // call. Callers must therefore not touch the object after AfterSeconds returns.
        done();
        return;
    }
    tweens->ScaleLocal(object, object.LocalScale(), seconds).OnComplete(std::move(done));
}
