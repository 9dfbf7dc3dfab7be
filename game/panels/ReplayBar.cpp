/*
 * Mirrors a playing replay on the bar and end card and passes the viewer's choices back to the
 * playback. No pointer to the playback is kept: each entry point fetches it through Watched and
 * then lets Follow bring the screen into line. Follow compares with the last shown state, so
 * objects are switched only on a change.
 */
#include "game/panels/ReplayBar.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/panels/ChoiceLook.h"
#include "game/panels/EscapeKey.h"
#include "game/records/ReplayPlayback.h"

// A finished replay still counts as watched, which keeps the end card up; only Left ends it.
records::ReplayPlayback* ReplayBar::Watched() const {
    records::ReplayPlayback* playback = m_Playback ? m_Playback() : nullptr;
    return playback != nullptr && !playback->Left() ? playback : nullptr;
}

void ReplayBar::Update(float /*deltaTime*/) {
    // On a desktop, Escape leaves the replay (its end card too), as the leave button does.
    if (Watched() != nullptr && EscapeWentDown()) {
        Leave();
        return;
    }
    Follow();
}

void ReplayBar::Follow() {
    records::ReplayPlayback* playback = Watched();
    const bool shown = playback != nullptr;
    if (shown != m_Shown) {
        m_Shown = shown;
        // Forgetting the marked speed makes ShowProgress mark the button afresh for the next
        // replay.
        m_ShownSpeed = kNoSpeed;
        if (m_Bar != nullptr)
            m_Bar->SetActive(shown);
        if (m_Pause != nullptr)
            m_Pause->SetActive(!shown);
    }
    if (playback != nullptr)
        ShowProgress(*playback);
    const bool ended = playback != nullptr && playback->Finished();
    if (ended != m_EndShown) {
        m_EndShown = ended;
        if (m_End != nullptr)
            m_End->SetActive(ended);
        if (ended && m_EndScore != nullptr)
            m_EndScore->text = std::to_string(playback->Record().score);
    }
}

void ReplayBar::ShowProgress(const records::ReplayPlayback& playback) {
    if (m_Fill != nullptr) {
        const float width = m_TrackWidth * std::clamp(playback.Progress(), 0.0f, 1.0f);
        m_Fill->size.x = width;
        engine::Vec3 position = m_Fill->Owner().LocalPosition();
        // Moving the centre by half the missing width keeps the left end fixed: at progress 0.25
        // of a 240 track the width is 60 and x is -90, so the fill spans -120 to -60.
        position.x = (width - m_TrackWidth) / 2;
        m_Fill->Owner().SetLocalPosition(position);
    }
    const auto& speeds = records::ReplayPlayback::kSpeeds;
    const auto chosen = std::find(std::begin(speeds), std::end(speeds), playback.Speed());
    const auto index = static_cast<size_t>(chosen - std::begin(speeds));
    if (index != m_ShownSpeed) {
        m_ShownSpeed = index;
        ShowChosen(m_Speeds, index);
    }
}

void ReplayBar::ChooseSpeed(size_t index) {
    records::ReplayPlayback* playback = Watched();
    if (playback != nullptr && index < std::size(records::ReplayPlayback::kSpeeds))
        playback->SetSpeed(records::ReplayPlayback::kSpeeds[index]);
    Follow();
}

void ReplayBar::WatchAgain() {
    records::ReplayPlayback* playback = Watched();
    if (playback != nullptr && playback->Finished() && m_WatchAgain)
        m_WatchAgain();
    // Follow runs at once, so a playback that is no longer finished loses its end card without
    // waiting for the next Update.
    Follow();
}

void ReplayBar::Leave() {
    if (records::ReplayPlayback* playback = Watched())
        playback->Leave();
    Follow();
}
