/*
 * Each frame Update turns the brick's value into a pip count and has Show lay the row out again
 * only when that count differs from the one shown. The pip objects are made on the first layout
 * and afterwards just switched, sized and placed.
 */
#include "game/board/ValueCue.h"

#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "game/board/Brick.h"
#include "game/board/Next.h"
#include "game/progress/ComfortSettings.h"

namespace {

// In units of the brick's side: where the row sits under the digits, the pip's size and gap.
constexpr float kRowY = -0.365f;
constexpr float kPipSide = 0.13f;
constexpr float kPipGap = 0.18f;
constexpr float kCoreShare = 0.55f;
constexpr engine::Color kRimColour{0.07f, 0.08f, 0.14f, 0.9f};
constexpr engine::Color kCoreColour{1, 1, 1, 1};

}  // namespace

int ValueCue::PipsFor(int value) {
    // A power of two has a single bit set, so 8 & 7 is 0, while 6 & 5 is 4 and gives no pips.
    if (value < 2 || (value & (value - 1)) != 0)
        return 0;
    int exponent = 0;
    while ((1 << exponent) < value)
        ++exponent;
    // Exponents go round in fours: 16 has exponent 4 and gives 3 % 4 + 1 = 4, 32 has 5 and gives 1
    // again.
    return (exponent - 1) % kMaxPips + 1;
}

void ValueCue::OnCopied(const engine::CopyMap& map) {
    for (engine::SceneObject*& pip : m_Pips)
        pip = map.Remap(pip);
}

int ValueCue::CurrentValue() const {
    if (const auto* brick = Owner().GetComponent<Brick>())
        return brick->m_Number;
    if (const auto* next = Owner().GetComponent<Next>())
        return next->Value();
    return 0;
}

void ValueCue::Update(float) {
    const int pips = ComfortSettings::instance()->ValueShapes() ? PipsFor(CurrentValue()) : 0;
    if (pips != m_Shown)
        Show(pips);
}

void ValueCue::Show(int pips) {
    const auto* face = Owner().GetComponent<engine::Image>();
    const float side = face != nullptr ? face->size.x : 100;
    while (static_cast<int>(m_Pips.size()) < kMaxPips * 2) {
        // Even slots are rims and odd ones cores; the layout below relies on this when it indexes
        // i * 2 + layer.
        const bool core = m_Pips.size() % 2 == 1;
        engine::SceneObject& pip = Owner().CreateChild(core ? "CueCore" : "CueRim");
        auto& image = pip.AddComponent<engine::Image>();
        image.color = core ? kCoreColour : kRimColour;
        image.raycastTarget = false;
        pip.SetLocalRotation(45);
        m_Pips.push_back(&pip);
    }
    for (int i = 0; i < kMaxPips; ++i) {
        // Centres the row on x = 0: three pips sit at -0.18, 0 and 0.18 of the side.
        const float x = (static_cast<float>(i) - static_cast<float>(pips - 1) / 2) * kPipGap;
        for (int layer = 0; layer < 2; ++layer) {
            engine::SceneObject& pip = *m_Pips[static_cast<size_t>(i * 2 + layer)];
            pip.SetActive(i < pips);
            const float size = side * kPipSide * (layer == 1 ? kCoreShare : 1.0f);
            pip.GetComponent<engine::Image>()->size = {size, size};
            pip.SetLocalPosition({x * side, kRowY * side, 0});
        }
    }
    m_Shown = pips;
}
