#pragma once

#include <functional>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

// The round's coin counter on the play screen (this behaviour's object) and the flight that fills
// it: a coin picked up on the board flies, with its "+1", to the counter's icon; when it lands
// the count goes up and the counter pulses. The count shows m_Coins() less the coins in flight.
class CoinPickup : public engine::Copyable<CoinPickup, engine::Behaviour> {
  public:
    // The round's coins so far; the composition root binds it to the board.
    std::function<int()> m_Coins;
    engine::SceneObject* m_Icon = nullptr;
    engine::TextLabel* m_Count = nullptr;
    // The flying coin with its "+1"; hidden between flights.
    engine::SceneObject* m_Flyer = nullptr;

    void OnCopied(const engine::CopyMap& map) override;
    void Update(float deltaTime) override;

    // A coin was picked up at the world point `from`: it flies to the counter. A coin still in
    // flight lands at once.
    void Collect(engine::Vec3 from);
    bool Flying() const { return m_InFlight > 0; }

  private:
    void Land();
    int m_InFlight = 0;
};
