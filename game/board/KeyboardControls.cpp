/*
 * Turns key presses into pointer events and moves of the waiting brick. An update does the first
 * of these that applies: send the release owed from the last shot, pause, or aim and press. A
 * press and its release thus fall in separate updates, linked by m_ReleasePending and m_Column.
 */
#include "game/board/KeyboardControls.h"

#include <algorithm>

#include "engine/app/context.h"
#include "engine/input/input.h"
#include "game/board/BoardGeometry.h"
#include "game/board/GamePlayManager.h"
#include "game/board/Next.h"

namespace {

// Where a keyboard shot presses: under the column, inside the input area.
constexpr float kShotY = -400.0f;

engine::Vec2 ShotPoint(const engine::Input& input, int column) {
    return input.Screen().CanvasToScreen(
        {BoardGeometry::kCellSize * static_cast<float>(column - BoardGeometry::kMiddleColumn),
         kShotY});
}

// CourseHandle is left out, so Escape does nothing during the tutorial shot.
bool IsPlaying(GameState state) {
    return state == GameState::StartWait || state == GameState::Handle ||
           state == GameState::Check || state == GameState::Tween;
}

bool TakesAShot(GameState state) {
    return state == GameState::Handle || state == GameState::StartWait ||
           state == GameState::CourseHandle;
}

}  // namespace

void KeyboardControls::Update(float) {
    engine::Input* input = engine::Current().input;
    if (input == nullptr || m_Board == nullptr || m_Board->m_Next == nullptr)
        return;
    // Comes before the state tests, so the release goes out even if the press has changed the
    // board's state.
    if (m_ReleasePending) {
        input->QueuePointerUp(ShotPoint(*input, m_Column));
        m_ReleasePending = false;
        return;
    }
    if (input->KeyWentDown("escape") && IsPlaying(m_Board->State())) {
        CallUp(m_Board->m_Calls.pause, "pause");
        return;
    }
    if (!TakesAShot(m_Board->State()))
        return;
    Next& next = *m_Board->m_Next;
    // A shot sends the waiting brick back to the middle; aim from wherever it is now.
    m_Column = next.Index();
    // Both keys in one frame cancel out: 1 - 1 = 0.
    const int step = (input->KeyWentDown("right") ? 1 : 0) - (input->KeyWentDown("left") ? 1 : 0);
    if (step != 0) {
        // At column 0 a left step gives -1, which clamps back to 0.
        m_Column = std::clamp(m_Column + step, 0, BoardGeometry::kColumns - 1);
        next.Init(m_Column, next.Value());
    }
    if (input->KeyWentDown("space") || input->KeyWentDown("return")) {
        input->QueuePointerDown(ShotPoint(*input, m_Column));
        m_ReleasePending = true;
    }
}
