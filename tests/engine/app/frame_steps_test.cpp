#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/backend.h"
#include "engine/backend/headless/headless_backend.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 30.0f;

// A platform whose frames take the times a test gives, in steps of the target rate (a window
// whose frames come unevenly).
class TimedBackend : public Backend {
  public:
    explicit TimedBackend(std::vector<float> steps) : steps_(std::move(steps)) {}
    void Poll(Input&, Lifecycle&) override {}
    float FrameDelta(const FrameClock&) override {
        return next_ < steps_.size() ? steps_[next_++] * kStep : 0.0f;
    }
    void Draw(const render::DrawList&) override {}

  private:
    std::vector<float> steps_;
    size_t next_ = 0;
};

// The simulation steps each frame ran.
std::vector<long> StepsPerFrame(App& app, size_t frames) {
    std::vector<long> steps;
    for (size_t i = 0; i < frames; ++i) {
        const long before = app.Clock().FrameCount();
        app.RunFrame();
        steps.push_back(app.Clock().FrameCount() - before);
    }
    return steps;
}

struct StepCase {
    const char* name;
    std::vector<float> frameTimes;  // in steps
    int multiplier;
    std::vector<long> steps;
};

class FrameStepsTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FrameStepsTest, AWindowStepsInFixedStepsOfTheTargetRate) {
    const StepCase& c = GetParam();
    TimedBackend backend(c.frameTimes);
    App app(backend, 1);
    app.Clock().SetStepMultiplier(c.multiplier);
    EXPECT_EQ(StepsPerFrame(app, c.frameTimes.size()), c.steps);
    // Every step is one frame of the target rate, however long the frame was.
    EXPECT_FLOAT_EQ(app.Clock().DeltaTime(), kStep);
}

INSTANTIATE_TEST_SUITE_P(
    FrameLoop, FrameStepsTest,
    ::testing::Values(
        StepCase{"WholeFrames", {1, 1, 1}, 1, {1, 1, 1}},
        // What a short frame leaves is carried to the next.
        StepCase{"LeftoverCarried", {0.5f, 0.5f, 1.5f, 0.5f}, 1, {0, 1, 1, 1}},
        StepCase{"UnevenFramesAddUp", {0.3f, 1.9f, 0.8f, 2.6f, 0.4f}, 1, {0, 2, 1, 2, 1}},
        // A stall runs at most eight steps and drops the rest rather than racing to catch up.
        StepCase{"CatchUpCapped", {20, 0.5f, 1}, 1, {8, 0, 1}},
        // A replay watched faster runs two or four steps for every step that is due.
        StepCase{"TwiceAsFast", {1, 0.5f, 0.5f}, 2, {2, 0, 2}},
        StepCase{"FourTimesAsFast", {1.5f, 0.5f}, 4, {4, 4}}),
    [](const ::testing::TestParamInfo<StepCase>& param) { return param.param.name; });

TEST(FrameLoop, AFixedStepBackendRunsOneStepPerFrameOfItsOwnLength) {
    HeadlessBackend backend(0.05f);
    App app(backend, 1);
    EXPECT_EQ(StepsPerFrame(app, 3), (std::vector<long>{1, 1, 1}));
    EXPECT_FLOAT_EQ(app.Clock().DeltaTime(), 0.05f);
    app.Clock().SetStepMultiplier(4);
    EXPECT_EQ(StepsPerFrame(app, 2), (std::vector<long>{4, 4}));
}

}  // namespace
}  // namespace engine
