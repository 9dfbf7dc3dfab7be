#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/base/math.h"
#include "engine/input/input.h"

namespace testing_support {

// Pointer and key events a test queues, handed to the app's input at the start of the next
// frame, the way a platform delivers them. Points are in screen pixels.
class QueuedInput {
  public:
    explicit QueuedInput(engine::HeadlessBackend& backend) {
        backend.beforeFrame = [this](long, engine::Input& input, engine::Lifecycle&) {
            for (auto& event : pending_)
                event(input);
            pending_.clear();
        };
    }
    QueuedInput(const QueuedInput&) = delete;
    QueuedInput& operator=(const QueuedInput&) = delete;

    void PointerDown(engine::Vec2 screen) {
        pending_.push_back([screen](engine::Input& in) { in.QueuePointerDown(screen); });
    }
    void PointerMove(engine::Vec2 screen) {
        pending_.push_back([screen](engine::Input& in) { in.QueuePointerMove(screen); });
    }
    void PointerUp(engine::Vec2 screen) {
        pending_.push_back([screen](engine::Input& in) { in.QueuePointerUp(screen); });
    }
    void KeyDown(std::string name) {
        pending_.push_back([name = std::move(name)](engine::Input& in) { in.QueueKeyDown(name); });
    }

  private:
    std::vector<std::function<void(engine::Input&)>> pending_;
};

}  // namespace testing_support
