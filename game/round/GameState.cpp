/*
 * Maps a board state to its enumerator's spelling through string literals, so the returned view
 * stays valid for the whole run.
 */
#include "game/round/GameState.h"

std::string_view GameStateName(GameState state) {
    switch (state) {
        case GameState::None:
            return "None";
        case GameState::CourseHandle:
            return "CourseHandle";
        case GameState::StartWait:
            return "StartWait";
        case GameState::Handle:
            return "Handle";
        case GameState::Check:
            return "Check";
        case GameState::Tween:
            return "Tween";
        case GameState::Pause:
            return "Pause";
        case GameState::ContinueWait:
            return "ContinueWait";
        case GameState::GameOver:
            return "GameOver";
    }
    // Reached only by a value outside the enumeration, such as a cast 9.
    return "None";
}
