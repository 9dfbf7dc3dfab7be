#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

// One score pop-up: shows "+<points>" 280 units above where it is asked for, rises by m_Offset
// over m_time seconds and then removes itself.
class ScoreTweener : public engine::Copyable<ScoreTweener, engine::Behaviour> {
  public:
    engine::TextLabel* m_Score = nullptr;
    engine::Image* m_Backing = nullptr;  // the tag behind the points, sized to them
    float m_time = 1;
    engine::Vec3 m_Offset{};

    void OnCopied(const engine::CopyMap& map) override;

    void Show(int number, engine::Vec3 pos);
    // Moves the label to this pop-up's position + m_Offset, then destroys the pop-up.
    void Tweener();
};
