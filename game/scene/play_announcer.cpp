#include "game/scene/play_announcer.h"

#include <string>
#include <utility>

#include "engine/app/context.h"
#include "engine/device/device.h"
#include "game/board/GamePlayManager.h"
#include "game/board/Next.h"
#include "game/localization/LocalText.h"

namespace {

bool TakesAShot(GameState state) {
    return state == GameState::StartWait || state == GameState::Handle ||
           state == GameState::CourseHandle;
}

}  // namespace

void PlayAnnouncer::Update(float) {
    if (!engine::HasCurrent() || engine::Current().device == nullptr || m_Board == nullptr ||
        m_Board->m_Next == nullptr)
        return;
    engine::Device& device = *engine::Current().device;
    const GameState state = m_Board->State();
    const GameState was = std::exchange(m_State, state);
    const std::string score = std::to_string(m_Board->Score());
    if (state == GameState::None)
        m_Shots = 0;
    if (state != was && (state == GameState::GameOver || state == GameState::ContinueWait)) {
        device.Announce(LocalText("READER_OVER", score));
        return;
    }
    if (was == GameState::Handle && (state == GameState::Check || state == GameState::Tween) &&
        ++m_Shots % kShotsPerScore == 0) {
        device.Announce(LocalText("READER_SCORE", score));
        return;
    }
    if (!TakesAShot(state))
        return;
    const Next& next = *m_Board->m_Next;
    if (next.Value() == m_Value && next.Index() == m_Column)
        return;
    m_Value = next.Value();
    m_Column = next.Index();
    device.Announce(LocalText("READER_NEXT", std::to_string(m_Value)) + ", " +
                    LocalText("READER_COLUMN", std::to_string(m_Column + 1)));
}
