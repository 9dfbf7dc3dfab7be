#pragma once

#include "engine/scene/component.h"

namespace engine {
class Image;
}

// The waiting brick under the board: the column it waits under and the value it will shoot.
// It jumps between the five column positions; it never follows the pointer continuously.
class Next : public engine::Copyable<Next, engine::Behaviour> {
  public:
    int m_Index = 2;
    int m_Value = 2;
    engine::Image* m_Image = nullptr;

    int Index() const { return m_Index; }
    int Value() const { return m_Value; }

    void OnCopied(const engine::CopyMap& map) override;
    // Waits under the middle column; the picture takes no pointer hits.
    void Awake() override;

    // Waits under column `index` with `value`, at once, and shows itself.
    void Init(int index, int value);
    // Whether it can be shot now: while the board is busy it shows faded, so a press that is
    // not taken is no surprise.
    void ShowReady(bool ready);
};
