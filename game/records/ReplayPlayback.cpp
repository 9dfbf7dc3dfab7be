/*
 * Walks once through a recorded round's inputs, handing each out when its tick comes, and passes
 * speed changes and leaving on through callbacks.
 */
#include "game/records/ReplayPlayback.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"

namespace records {

void ReplayPlayback::SetSpeed(int speed) {
    if (std::find(std::begin(kSpeeds), std::end(kSpeeds), speed) == std::end(kSpeeds)) {
        engine::log::Error("Replay: speed " + std::to_string(speed) +
                           " is not one of 1, 2 and 4; it stays " + std::to_string(speed_));
        return;
    }
    speed_ = speed;
    if (m_ApplySpeed)
        m_ApplySpeed(speed_);
}

float ReplayPlayback::Progress() const {
    if (finished_)
        return 1.0f;
    const int total = record_.replay.frames;
    if (total <= 0)
        return 0.0f;
    // Clamped because the replay may run past the recorded length; 60 of 240 frames give 0.25.
    return std::clamp(static_cast<float>(framesPlayed_) / static_cast<float>(total), 0.0f, 1.0f);
}

void ReplayPlayback::Leave() {
    if (left_)
        return;
    // Set before the callback, so a nested Leave returns at once.
    left_ = true;
    if (m_OnLeave)
        m_OnLeave();
}

// An event of frame 119 marked late waits through the early call for 119 and comes with the late
// one. The walk stops at the first event not yet due, so events must be stored in playing order.
std::vector<ReplayEvent> ReplayPlayback::EventsAt(int frame, bool late) {
    std::vector<ReplayEvent> due;
    const auto& events = record_.replay.events;
    auto isDue = [&](const ReplayEvent& e) {
        return e.frame < frame || (e.frame == frame && (late || !e.late));
    };
    while (nextEvent_ < events.size() && isDue(events[nextEvent_]))
        due.push_back(events[nextEvent_++]);
    return due;
}

}  // namespace records
