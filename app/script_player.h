#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/script.h"
#include "engine/base/math.h"

namespace engine {
class App;
}

namespace tumblorax {

// Plays a parsed script through an app's real frame loop. Input commands (press, move,
// release, key, tap) queue their event and run one frame so the game sees it; `shoot` presses
// under a column, runs a frame, releases and runs another.
class ScriptPlayer {
  public:
    struct Hooks {
        // Prints the game state (the `dump` command).
        std::function<void()> dump;
        // Prints the stored record (the `dump-store` command).
        std::function<void()> dumpStore;
        // The canvas point at the centre of the active object named `name`, or an error text.
        std::function<std::optional<engine::Vec2>(const std::string& name, std::string& error)>
            locate;
        // Canvas point under column `column` inside the input area.
        std::function<engine::Vec2(int column)> shootPoint;
    };

    ScriptPlayer(engine::App& app, Hooks hooks) : app_(app), hooks_(std::move(hooks)) {}

    // Runs every command; stops early on app-quit. Returns an error for a command that cannot
    // be carried out (a tap on a missing object), naming its line.
    std::optional<ScriptError> Run(const std::vector<ScriptCommand>& commands);
    bool Quit() const { return quit_; }

  private:
    void Frames(long count);
    void Wait(double seconds);
    void Queue(ScriptCommand::Kind kind, engine::Vec2 canvas);

    engine::App& app_;
    Hooks hooks_;
    bool quit_ = false;
    engine::Vec2 lastCanvas_{};
};

}  // namespace tumblorax
