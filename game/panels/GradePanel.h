#pragma once

#include <memory>
#include <vector>

#include "game/panels/GameShow.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

// The rating prompt: five star buttons, a rate button and a later button.
class GradePanel : public engine::Copyable<GradePanel, GameShow> {
  public:
    int m_StarCount = 5;
    std::vector<engine::Image*> m_Stars;
    std::shared_ptr<const engine::Sprite> m_Enable;
    std::shared_ptr<const engine::Sprite> m_Disable;

    void Init() override;

    // A star button: lights the first `count` stars and records the rating at once.
    void ChooseStar(int count);
    void GradeIt();
    void GradeLater();
    // On a desktop, Escape closes the prompt once it is in, as Later does.
    void Update(float deltaTime) override;
};
