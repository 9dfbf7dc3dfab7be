/*
 * Flies a picked-up coin to the counter and keeps the number shown in step with what has landed.
 * Collect counts the coin as in flight and starts the tweens, Land takes it off again and pulses
 * the counter, and Update works out the text from the total, so m_InFlight ties the three
 * together.
 */
#include "game/feedback/CoinPickup.h"

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/feedback/CurrentTweens.h"
#include "game/progress/ComfortSettings.h"

namespace {

// The flight to the counter's icon, shrinking towards its size.
constexpr float kPickupFlightSeconds = 0.55f;
constexpr float kPickupLandedScale = 0.55f;
// The counter swells on landing and settles back.
constexpr float kPulseScale = 1.45f;
constexpr float kPulseSeconds = 0.3f;

}  // namespace

void CoinPickup::OnCopied(const engine::CopyMap& map) {
    m_Icon = map.Remap(m_Icon);
    m_Count = map.Remap(m_Count);
    m_Flyer = map.Remap(m_Flyer);
}

void CoinPickup::Update(float /*deltaTime*/) {
    if (m_Count == nullptr || !m_Coins)
        return;
    // With 12 coins collected and 1 in flight the label reads 11, then 12 on the first update
    // after Land.
    const std::string shown = std::to_string(m_Coins() - m_InFlight);
    if (m_Count->text != shown)
        m_Count->text = shown;
}

void CoinPickup::Collect(engine::Vec3 from) {
    engine::TweenRunner* tweens = CurrentTweens();
    if (m_Flyer == nullptr || m_Icon == nullptr || tweens == nullptr)
        return;
    // One coin flies at a time: an earlier one lands now, with its pulse.
    tweens->KillTweensOf(*m_Flyer, /*complete=*/true);
    // Counted only after the kill above: completing the old flight runs its Land, which must take
    // off the old coin and not this one.
    ++m_InFlight;
    if (ComfortSettings::instance()->ReducedMotion()) {
        Land();
        return;
    }
    m_Flyer->SetActive(true);
    m_Flyer->SetWorldPosition(from);
    m_Flyer->SetLocalScale({1, 1, 1});
    tweens->ScaleLocal(*m_Flyer, kPickupLandedScale, kPickupFlightSeconds)
        .SetEase(engine::Ease::InCubic);
    tweens->MoveWorld(*m_Flyer, m_Icon->WorldPosition(), kPickupFlightSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([this] { Land(); });
}

void CoinPickup::Land() {
    if (m_InFlight > 0)
        --m_InFlight;
    if (m_Flyer != nullptr)
        m_Flyer->SetActive(false);
    engine::TweenRunner* tweens = CurrentTweens();
    if (tweens == nullptr)
        return;
    engine::SceneObject& counter = Owner();
    // Ends a pulse still running, so two scale tweens do not pull at the counter together.
    tweens->KillTweensOf(counter);
    counter.SetLocalScale({kPulseScale, kPulseScale, 1});
    tweens->ScaleLocal(counter, 1, kPulseSeconds).SetEase(engine::Ease::OutBack);
}
