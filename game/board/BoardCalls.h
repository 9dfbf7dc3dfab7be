#pragma once

#include <functional>
#include <string>

#include "game/round/BoardSnapshot.h"
#include "game/round/RoundSetup.h"

// What the play board asks of the layers above it (the flow and the panels) and of the ads
// facade. The composition root binds every call; the board logs a call that is left unbound
// and goes on.
struct BoardCalls {
    // The bottom-line test: the round ends, or the continue is offered.
    std::function<void()> gameOver;
    std::function<void()> openContinuePanel;
    // The tutorial: its finger shows, stops at the first press, and its shot was fired.
    std::function<void()> showCourse;
    std::function<void()> stopCourse;
    std::function<void()> completeCourse;
    // The pause key.
    std::function<void()> pause;
    // A big-number notice with this text; `closed` runs when the player closes it.
    std::function<void(const std::string& text, std::function<void()> closed)> showNotice;
    // Whether the continue can be offered now: ads are off, or a rewarded video is ready.
    std::function<bool()> continueAvailable;
    // The setup of the round the board builds next (its mode's rules, the tutorial), and the
    // round the progress store holds.
    std::function<RoundSetup()> roundSetup;
    std::function<SavedRound()> storedRound;
    // A coin on the board was taken; a 2048, 4096 or 8192 was made.
    std::function<void()> coinTaken;
    std::function<void(int value)> bigValueMade;
};

// Runs `call` when it is bound; logs `name` otherwise.
void CallUp(const std::function<void()>& call, const char* name);
// The answer of `call` when it is bound; logs `name` and answers false otherwise.
bool AskUp(const std::function<bool()>& call, const char* name);
