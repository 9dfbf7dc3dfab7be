#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

// While the player aims, the board shows where the shot goes: a faint lane up the chosen column
// from the bottom line to the cell the brick will fly to, and the brick itself, faint, in that
// cell. Lives in the board's space (the bottom line's), over the bricks.
class AimGuide : public engine::Copyable<AimGuide, engine::Behaviour> {
  public:
    engine::Image* m_Lane = nullptr;
    engine::Image* m_Landing = nullptr;

    void OnCopied(const engine::CopyMap& map) override;
    // Shows the shot into `column` landing in row `row`, with the board content at `contentY`.
    void Show(int column, int row, float contentY, std::shared_ptr<const engine::Sprite> brick);
    void Hide();
};
