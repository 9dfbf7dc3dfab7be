#pragma once

#include <functional>
#include <vector>

namespace engine {

enum class AppEvent { Pause, Resume, FocusLost, FocusGained, Quit };

// The app's pause, focus and quit notifications. Listeners run synchronously when the backend
// reports the event, on the frame thread, before the frame's behaviours run: a phone may give
// no more time after a pause, so whatever must be saved is saved inside the listener.
class Lifecycle {
  public:
    using Listener = std::function<void(AppEvent)>;
    int Subscribe(Listener listener);
    void Unsubscribe(int id);
    void Notify(AppEvent event);

    bool Paused() const { return paused_; }
    bool QuitRequested() const { return quit_; }
    // Ends the frame loop after the current frame (the quit notification still runs once).
    void RequestQuit();

  private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    bool paused_ = false;
    bool quit_ = false;
};

}  // namespace engine
