/*
 * Moves a content object up and down behind a viewport image, by wheel, by drag or to bring one
 * item into view. Each way works out a new local y for m_Content and clamps it to 0..MaxScroll(),
 * where a larger y shows what lies further down. Without m_Content nothing moves.
 */
#include "game/panels/StoreScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/app/context.h"
#include "engine/input/input.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"

// Content 500 high in a viewport of 300 gives 200. Shorter content gives 0, so the clamps never
// get an upper bound below their lower one.
float StoreScroll::MaxScroll() const {
    const auto* viewport = Owner().GetComponent<engine::Image>();
    const float view = viewport == nullptr ? 0 : viewport->size.y;
    return std::max(0.0f, m_ContentHeight - view);
}

namespace {

// Canvas units one wheel notch scrolls.
constexpr float kWheelStep = 90;

}  // namespace

void StoreScroll::ScrollToShow(const engine::SceneObject& item) {
    const auto* viewport = Owner().GetComponent<engine::Image>();
    const auto* image = item.GetComponent<engine::Image>();
    if (m_Content == nullptr || viewport == nullptr || image == nullptr)
        return;
    const float y = Owner().WorldToLocal(item.WorldPosition()).y;
    // The ratio of world scales turns the item's height into this object's units: 200 high at half
    // the owner's scale gives a half height of 50.
    const float half = image->size.y * std::fabs(item.WorldScale().y / Owner().WorldScale().y) / 2;
    const float view = viewport->size.y / 2;
    float shift = 0;
    if (y + half > view)
        shift = -(y + half - view);
    else if (y - half < -view)
        shift = -view - (y - half);
    engine::Vec3 position = m_Content->LocalPosition();
    position.y = std::clamp(position.y + shift, 0.0f, MaxScroll());
    m_Content->SetLocalPosition(position);
}

void StoreScroll::Update(float /*deltaTime*/) {
    if (m_Content == nullptr || !engine::HasCurrent() || engine::Current().input == nullptr)
        return;
    const engine::Input& input = *engine::Current().input;
    // The wheel is left out during a drag, which sets y from its start values and would overwrite
    // the step.
    if (input.WheelNotches() != 0 && !m_Dragging) {
        engine::Vec3 position = m_Content->LocalPosition();
        position.y = std::clamp(position.y - input.WheelNotches() * kWheelStep, 0.0f, MaxScroll());
        m_Content->SetLocalPosition(position);
    }
    const engine::Vec2 point = input.ScreenToCanvas(input.PointerPosition());
    if (input.PointerWentDown()) {
        const auto* viewport = Owner().GetComponent<engine::Image>();
        const engine::Vec3 local = Owner().WorldToLocal({point.x, point.y, 0});
        m_Dragging = viewport != nullptr && std::fabs(local.x) <= viewport->size.x / 2 &&
                     std::fabs(local.y) <= viewport->size.y / 2;
        m_StartPointerY = point.y;
        m_StartContentY = m_Content->LocalPosition().y;
    }
    // The frame of the release still moves the content, so the flag is cleared only after this.
    if (m_Dragging && (input.PointerHeld() || input.PointerWentUp())) {
        engine::Vec3 position = m_Content->LocalPosition();
        position.y = std::clamp(m_StartContentY + point.y - m_StartPointerY, 0.0f, MaxScroll());
        m_Content->SetLocalPosition(position);
    }
    if (input.PointerWentUp())
        m_Dragging = false;
}
