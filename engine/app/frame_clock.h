#pragma once

namespace engine {

// Step time and game time in seconds, advanced once per simulation step by the frame loop.
class FrameClock {
  public:
    float DeltaTime() const { return deltaTime_; }
    double Time() const { return time_; }
    long FrameCount() const { return frameCount_; }
    // Seconds the last frame covered on the backend's clock (a step on a fixed-step backend,
    // a display frame in a window), whatever steps it ran.
    float FrameTime() const { return frameTime_; }
    void SetFrameTime(float seconds) { frameTime_ = seconds; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 30; }
    // Simulation steps the frame loop runs for every step that is due (a replay watched
    // faster); at least 1.
    int StepMultiplier() const { return stepMultiplier_; }
    void SetStepMultiplier(int multiplier) { stepMultiplier_ = multiplier > 0 ? multiplier : 1; }

    // True while the frame loop runs the behaviours' steps (not their tweens, routines or
    // drawing, and not between frames).
    bool InBehaviours() const { return inBehaviours_; }
    void SetInBehaviours(bool inBehaviours) { inBehaviours_ = inBehaviours; }

    void Advance(float deltaTime) {
        deltaTime_ = deltaTime;
        time_ += deltaTime;
        ++frameCount_;
    }

  private:
    float deltaTime_ = 0;
    float frameTime_ = 0;
    double time_ = 0;
    long frameCount_ = 0;
    int targetFrameRate_ = 30;
    bool inBehaviours_ = false;
    int stepMultiplier_ = 1;
};

}  // namespace engine
