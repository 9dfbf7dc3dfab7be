#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
struct Sprite;
}

// Sets a custom mouse cursor at its first frame. The engine draws cursors in software, so the
// picture follows the pointer as a SoftwareCursor in either mode.
class myControl : public engine::Copyable<myControl, engine::Behaviour> {
  public:
    enum class CursorMode { Auto, ForceSoftware };

    std::shared_ptr<const engine::Sprite> cursorTexture;
    CursorMode cursorMode = CursorMode::ForceSoftware;
    engine::Vec2 hotSpot{};

    void Start() override;
};
