#pragma once

#include <string_view>

// The play board's state; the frame tick dispatches on it.
enum class GameState {
    None = 0,
    CourseHandle = 1,  // the tutorial shot
    StartWait = 2,     // waiting for the first shot
    Handle = 3,        // input, descent, bottom-line test
    Check = 4,         // a merge pass
    Tween = 5,         // waiting for brick tweens
    Pause = 6,
    ContinueWait = 7,
    GameOver = 8,
};

// The value's name as the enumeration spells it ("StartWait").
std::string_view GameStateName(GameState state);
