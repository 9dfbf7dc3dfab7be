#include "engine/app/app.h"

namespace engine {

App::App(Backend& backend, uint64_t seed)
    : backend_(backend), random_(seed), tweens_(scene_, random_), routines_(scene_) {
    context_.scene = &scene_;
    context_.tweens = &tweens_;
    context_.routines = &routines_;
    context_.input = &input_;
    context_.random = &random_;
    context_.clock = &clock_;
    context_.lifecycle = &lifecycle_;
    context_.mainThread = &mainThread_;
    context_.fileWriter = &fileWriter_;
    previous_ = SetCurrent(&context_);
}

App::~App() {
    // Free the scene while the context (which its behaviours may reach) is still installed.
    scene_.FlushDestroyed();
    fileWriter_.Finish();
    SetCurrent(previous_);
}

bool App::RunFrame() {
    backend_.Poll(input_, lifecycle_);
    mainThread_.Drain();
    const float dt = backend_.FrameDelta(clock_);
    clock_.Advance(dt);
    input_.BeginFrame();
    scene_.UpdateBehaviours(dt);
    tweens_.Update(dt);
    routines_.Update(dt);
    if (backend_.WantsDrawList()) {
        drawListBuilder_.Build(scene_, drawSettings_, drawList_);
        backend_.Draw(drawList_);
    }
    routines_.RunEndOfFrame();
    backend_.Present();
    scene_.FlushDestroyed();
    return !lifecycle_.QuitRequested();
}

void App::Run(long maxFrames) {
    for (long frame = 0; maxFrames < 0 || frame < maxFrames; ++frame) {
        if (!RunFrame())
            return;
    }
}

}  // namespace engine
