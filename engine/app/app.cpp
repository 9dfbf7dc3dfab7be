#include "engine/app/app.h"

#include <algorithm>

#include "engine/net/http_client.h"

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
    context_.worker = &worker_;
    previous_ = SetCurrent(&context_);
}

App::~App() {
    // Free the scene while the context (which its behaviours may reach) is still installed.
    scene_.FlushDestroyed();
    fileWriter_.Finish();
    SetCurrent(previous_);
}

namespace {

// A frame that took longer than this many steps (a stall, a breakpoint) drops the rest rather
// than running the game fast to catch up.
constexpr int kMaxCatchUpSteps = 8;

}  // namespace

int App::StepsDue(float frameTime, float& step) {
    if (backend_.FixedStep()) {
        step = frameTime;
        return 1;
    }
    const double fixed = 1.0 / clock_.TargetFrameRate();
    step = static_cast<float>(fixed);
    carriedTime_ += std::max(0.0f, frameTime);
    // Frame times that are whole steps up to rounding still count as whole steps.
    const int due = static_cast<int>((carriedTime_ + fixed * 1e-6) / fixed);
    carriedTime_ = std::max(0.0, carriedTime_ - due * fixed);
    if (due > kMaxCatchUpSteps) {
        carriedTime_ = 0;
        return kMaxCatchUpSteps;
    }
    return due;
}

void App::Step(float dt) {
    clock_.Advance(dt);
    input_.BeginFrame();
    clock_.SetInBehaviours(true);
    scene_.UpdateBehaviours(dt);
    clock_.SetInBehaviours(false);
    tweens_.Update(dt);
    routines_.Update(dt);
}

float App::StepFraction() const {
    if (backend_.FixedStep())
        return 1;
    return static_cast<float>(std::clamp(carriedTime_ * clock_.TargetFrameRate(), 0.0, 1.0));
}

bool App::RunFrame() {
    backend_.Poll(input_, lifecycle_);
    mainThread_.Drain();
    // Idle, the network costs a frame nothing (the fixed-step runner plays millions of them).
    if (context_.http != nullptr && context_.http->Pending() > 0)
        context_.http->Poll(0);
    float step = 0;
    const float frameTime = backend_.FrameDelta(clock_);
    clock_.SetFrameTime(frameTime);
    const int due = StepsDue(frameTime, step);
    const bool drawing = backend_.WantsDrawList();
    // A watched replay runs several steps for each one due; the picture moves from one due
    // step's end to the next.
    for (int i = 0; i < due; ++i) {
        for (int k = 0; k < clock_.StepMultiplier(); ++k)
            Step(step);
        if (drawing && i + 2 >= due)
            drawListBuilder_.Build(scene_, drawSettings_, stepPictures_.NextStep());
    }
    if (drawing) {
        if (!stepPictures_.HasNewest())
            drawListBuilder_.Build(scene_, drawSettings_, stepPictures_.NextStep());
        drawn_ = &stepPictures_.At(StepFraction());
        backend_.Draw(*drawn_);
    } else {
        stepPictures_.Forget();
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
