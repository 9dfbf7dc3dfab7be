#pragma once

#include <functional>
#include <string>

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
    // Whether a rewarded video is ready to be offered for the continue.
    std::function<bool()> rewardVideoLoaded;
};

// Runs `call` when it is bound; logs `name` otherwise.
void CallUp(const std::function<void()>& call, const char* name);
// The answer of `call` when it is bound; logs `name` and answers false otherwise.
bool AskUp(const std::function<bool()>& call, const char* name);
