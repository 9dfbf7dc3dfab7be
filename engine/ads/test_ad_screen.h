#pragma once

#include <functional>
#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;
class SceneObject;
class TextLabel;

// The full-screen test advertisement a simulated network draws over the game: a dimmed
// backdrop, the "Test advertisement" title, a countdown and a close control. Pressing the
// close control (or the escape key) closes it; it reports whether the countdown had run out.
// It keeps itself on top of everything drawn and removes its object when closed.
class TestAdScreen : public Copyable<TestAdScreen, Behaviour> {
  public:
    static constexpr const char* kObjectName = "TestAdvertisement";
    static constexpr const char* kTitle = "Test advertisement";

    // Builds the screen under the scene root. `doneText` replaces the countdown once it ends.
    static TestAdScreen& Open(Scene& scene, Vec2 canvasSize, float countdownSeconds,
                              std::string countdownPrefix, std::string doneText);

    std::function<void()> onCountdownDone;
    std::function<void(bool countdownDone)> onClose;

    float Remaining() const { return remaining_; }
    bool CountdownDone() const { return countdownDone_; }
    SceneObject* CloseControl() const { return closeControl_; }
    // As a press on the close control.
    void Close();

    void Update(float deltaTime) override;
    void OnCopied(const CopyMap& map) override;

  private:
    void RefreshCountdown();
    bool CloseControlPressed() const;

    float remaining_ = 0;
    bool countdownDone_ = false;
    bool closed_ = false;
    std::string countdownPrefix_;
    std::string doneText_;
    TextLabel* countdown_ = nullptr;
    SceneObject* closeControl_ = nullptr;
};

// The strip a simulated banner draws at the bottom of the canvas.
SceneObject& BuildTestBanner(Scene& scene, Vec2 canvasSize);

}  // namespace engine
