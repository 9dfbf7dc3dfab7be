/*
 * Plays parsed commands in order by queueing input or lifecycle events on the app and then running
 * frames, so the app's own loop handles them. Frames run through one helper, which sets quit_ when
 * the app asks to stop; quit_ is never cleared, so a later Run on the same player plays nothing.
 * What depends on the game, such as where to tap or what to print, comes from the hooks.
 */
#include "app/script_player.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"

namespace tumblorax {

void ScriptPlayer::Frames(long count) {
    for (long i = 0; i < count && !quit_; ++i) {
        if (!app_.RunFrame())
            quit_ = true;
    }
}

// Frames until their times cover `seconds` (to the nearest frame): as many steps on a fixed-step
// backend, as much of the display's time in a window.
void ScriptPlayer::Wait(double seconds) {
    // A frame counts for a millisecond at least, so a stalled clock cannot hold a wait forever.
    constexpr double kShortestFrame = 1e-3;
    double waited = 0, frame = 0;
    // Half of the last frame is added to round to the nearest frame. With frames of 0.02 s, a wait
    // of 0.045 s stops after two (0.04 + 0.01 is past it), while 0.055 s takes a third. `frame`
    // starts at 0, so any positive wait runs at least one frame and a wait of 0 runs none.
    while (!quit_ && waited + frame / 2 < seconds) {
        Frames(1);
        frame = std::max<double>(app_.Clock().FrameTime(), kShortestFrame);
        waited += frame;
    }
}

void ScriptPlayer::Queue(ScriptCommand::Kind kind, engine::Vec2 canvas) {
    engine::Input& input = app_.GetInput();
    const engine::Vec2 screen = input.Screen().CanvasToScreen(canvas);
    switch (kind) {
        case ScriptCommand::Kind::Press:
            input.QueuePointerDown(screen);
            break;
        case ScriptCommand::Kind::Move:
            input.QueuePointerMove(screen);
            break;
        // Run passes only Press, Move and Release, so this branch is the release.
        default:
            input.QueuePointerUp(screen);
            break;
    }
    // `release` carries no position of its own, so Run lifts the pointer at the point remembered
    // here.
    lastCanvas_ = canvas;
}

std::optional<ScriptError> ScriptPlayer::Run(const std::vector<ScriptCommand>& commands) {
    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& c : commands) {
        if (quit_)
            break;
        switch (c.kind) {
            case Kind::Frames:
                Frames(c.count);
                break;
            case Kind::Wait:
                Wait(c.seconds);
                break;
            case Kind::Press:
            case Kind::Move:
                Queue(c.kind, {c.x, c.y});
                Frames(1);
                break;
            case Kind::Release:
                Queue(c.kind, lastCanvas_);
                Frames(1);
                break;
            case Kind::Shoot: {
                // For `shoot`, count holds the column. The shootPoint hook must be set, as calling
                // an empty std::function throws.
                const engine::Vec2 point = hooks_.shootPoint(c.count);
                Queue(Kind::Press, point);
                // This frame keeps press and release apart, so the game gets the pointer down in
                // one frame and up in the next.
                Frames(1);
                Queue(Kind::Release, point);
                Frames(1);
                break;
            }
            case Kind::Tap: {
                std::string error;
                const auto point = hooks_.locate ? hooks_.locate(c.name, error) : std::nullopt;
                // The hook's own text is preferred; the general one serves when there is no hook
                // or it gave no reason. Returning here leaves the remaining commands unplayed.
                if (!point)
                    return ScriptError{c.line, error.empty() ? "cannot tap " + c.name : error};
                Queue(Kind::Press, *point);
                Frames(1);
                Queue(Kind::Release, *point);
                Frames(1);
                break;
            }
            case Kind::Key:
                app_.GetInput().QueueKeyDown(c.name);
                Frames(1);
                break;
            case Kind::AppPause:
                app_.GetLifecycle().Notify(engine::AppEvent::Pause);
                Frames(1);
                // No frame follows the resume; the next command that runs one is the first to play
                // after it.
                app_.GetLifecycle().Notify(engine::AppEvent::Resume);
                break;
            case Kind::AppQuit:
                app_.GetLifecycle().Notify(engine::AppEvent::Quit);
                // Set by hand because no frame runs here to report the stop.
                quit_ = true;
                break;
            case Kind::Dump:
                if (hooks_.dump)
                    hooks_.dump();
                break;
            case Kind::DumpStore:
                if (hooks_.dumpStore)
                    hooks_.dumpStore();
                break;
        }
    }
    return std::nullopt;
}

}  // namespace tumblorax
