#pragma once

#include <string_view>

#include "game/round/GameState.h"

// The screen the game is on, as the open panel and the play board's state tell it.
enum class FlowScreen {
    // The load screen is up, or start-up has not reached it yet.
    Startup,
    Resume,
    Home,
    Playing,
    Paused,
    Continue,
    GameOver,
    Achievement,
    // No screen panel is open and no round is played: a panel is on its way in or out.
    Changing,
};

// The current screen. The load screen, the resume prompt, the continue offer, pause, game
// over, the achievement notice and home are tested in this order, so a panel opened over
// another (the achievement notice over play, the continue offer over the board) names the
// screen; the store, rating prompt, loading cover and watch notice never do.
FlowScreen CurrentScreen();
// "startup", "resume", "home", "playing", "paused", "continue", "gameover", "achievement",
// "changing".
std::string_view FlowScreenName(FlowScreen screen);

// The board states of a round being played: it moves, or will at its next frame.
bool IsPlayingState(GameState state);
