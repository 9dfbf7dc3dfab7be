/*
 * Tracks pause and quit state and passes events to listeners in subscription order. A pause,
 * resume or quit that would change nothing is dropped before any listener hears it.
 */
#include "engine/app/lifecycle.h"

#include <algorithm>

namespace engine {

int Lifecycle::Subscribe(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
}

void Lifecycle::Unsubscribe(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void Lifecycle::Notify(AppEvent event) {
    switch (event) {
        case AppEvent::Pause:
            if (paused_)
                return;
            paused_ = true;
            break;
        case AppEvent::Resume:
            if (!paused_)
                return;
            paused_ = false;
            break;
        case AppEvent::Quit:
            if (quit_)
                return;
            quit_ = true;
            break;
        default:
            break;
    }
    // Copy: a listener may subscribe or unsubscribe while we walk.
    const auto snapshot = listeners_;
    // The state is already updated, so a listener asking to quit again does not recurse. One
    // unsubscribed during this walk is still called.
    for (const Entry& e : snapshot)
        e.listener(event);
}

void Lifecycle::RequestQuit() {
    Notify(AppEvent::Quit);
}

}  // namespace engine
