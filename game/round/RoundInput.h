#pragma once

// What the round receives from outside between two of its steps, besides shots.
enum class RoundAction {
    None,
    Pause,             // the round waits (pause panel, focus lost, a continue video playing)
    Resume,            // play goes on after a pause
    NoticeClosed,      // the big-number notice was closed
    ContinueAccepted,  // the continue offer was taken: the round's one continue
    ContinueDeclined,  // the offer was declined: the round ends
    End,               // the round was left (restart, home) or its replay ended
};

// The input of one step: an action taken before it, and the column a released press fires
// into (-1 none; a shot counts only while the round waits for one).
struct TickInput {
    RoundAction action = RoundAction::None;
    int shot = -1;
};
