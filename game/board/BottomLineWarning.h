#pragma once

#include "engine/scene/component.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

// Makes the bottom line call out as a column closes in on it: resting, it shows at m_RestAlpha;
// once the lowest brick's lower edge is within m_WarnDistance canvas units, the line brightens
// and beats, the harder the closer the brick.
class BottomLineWarning : public engine::Copyable<BottomLineWarning, engine::Behaviour> {
  public:
    engine::Image* m_Line = nullptr;
    engine::SceneObject* m_Bricks = nullptr;  // the board content holding the bricks
    float m_BrickHalf = 50.5f;
    float m_WarnDistance = 210;  // two rows
    float m_RestAlpha = 0.8f;
    float m_BeatsPerSecond = 3;

    void OnCopied(const engine::CopyMap& map) override;
    void Update(float deltaTime) override;

    // 0 while no brick is within the warning distance, rising to 1 at the line.
    float Closeness() const;

  private:
    float clock_ = 0;
};
