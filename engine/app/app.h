#pragma once

#include <cstdint>
#include <memory>

#include "engine/app/backend.h"
#include "engine/app/context.h"
#include "engine/app/file_writer.h"
#include "engine/app/frame_clock.h"
#include "engine/app/lifecycle.h"
#include "engine/app/main_thread_queue.h"
#include "engine/app/work_thread.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/scene_draw_list.h"
#include "engine/render/step_pictures.h"
#include "engine/scene/scene.h"
#include "engine/tween/routines.h"
#include "engine/tween/tween_runner.h"

namespace engine {

// The frame loop and the services it owns. Creating an App installs its context as current;
// destroying it restores the previous one. Store, assets, device, audio, capture and the network
// belong to the caller and are set on Services() before the game is built.
//
// One frame: poll the backend (input, lifecycle) -> work posted from other threads -> the
// network's finished requests -> the simulation steps due (each: input -> behaviours'
// Start/Update in scene order -> tweens -> timed routines; the last two each turned into a draw
// list) -> draw (the backend rasterises the picture of this moment) -> end-of-frame routines ->
// present -> deferred destroys.
//
// The simulation always steps by a fixed time: a backend with a real clock has its frame times
// added up and spent in steps of 1 / target frame rate (the rest carried to the next frame), so
// a round plays the same on any machine; a fixed-step backend runs one step per frame.
//
// The picture follows the display, not the steps: with a real clock a frame shows the moment
// its carried time reaches between the last two steps (StepPictures), so a display faster than
// the simulation sees motion at its own rate, one step behind. A fixed-step backend shows each
// step's own picture.
class App {
  public:
    App(Backend& backend, uint64_t seed);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Context& Services() { return context_; }
    Scene& GetScene() { return scene_; }
    Input& GetInput() { return input_; }
    Lifecycle& GetLifecycle() { return lifecycle_; }
    FrameClock& Clock() { return clock_; }
    TweenRunner& Tweens() { return tweens_; }
    Routines& GetRoutines() { return routines_; }
    Random& GetRandom() { return random_; }
    // What the picture depends on besides the scene: canvas size, background, text language.
    render::DrawSettings& DrawSettings() { return drawSettings_; }
    // The list of the last drawn frame.
    const render::DrawList& LastDrawList() const { return *drawn_; }

    // Runs one frame; false once quit was requested (the frame still ran).
    bool RunFrame();
    // Runs frames until quit, or until `maxFrames` frames ran when it is not negative.
    void Run(long maxFrames = -1);

  private:
    // The simulation steps this frame runs, and their length.
    int StepsDue(float frameTime, float& step);
    void Step(float deltaTime);
    // How far this frame's moment lies from the older of the last two steps to the newest.
    float StepFraction() const;

    Backend& backend_;
    Scene scene_;
    Random random_;
    TweenRunner tweens_;
    Routines routines_;
    Input input_;
    FrameClock clock_;
    Lifecycle lifecycle_;
    MainThreadQueue mainThread_;
    FileWriter fileWriter_{mainThread_};  // after the queue: it posts there until it is gone
    WorkThread worker_{mainThread_};
    Context context_;
    Context* previous_ = nullptr;
    render::DrawSettings drawSettings_;
    render::SceneDrawListBuilder drawListBuilder_;
    render::StepPictures stepPictures_;
    const render::DrawList empty_;
    const render::DrawList* drawn_ = &empty_;
    double carriedTime_ = 0;  // real time not yet spent in steps
};

}  // namespace engine
