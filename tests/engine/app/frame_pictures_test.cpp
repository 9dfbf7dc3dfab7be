// The pictures the frame loop hands a backend: a display faster than the simulation gets a
// picture of its own moment every frame; a fixed-step backend gets each step's own picture.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/backend.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/render/scene_draw_list.h"
#include "engine/scene/image.h"

namespace engine {
namespace {

constexpr float kStepTime = 1.0f / 30.0f;
constexpr float kSpeed = 900;  // units a second: 30 a step

// Slides right at a steady speed.
struct Slider : Copyable<Slider, Behaviour> {
    void Update(float deltaTime) override {
        Owner().SetLocalPosition(Owner().LocalPosition() + Vec3{kSpeed * deltaTime, 0, 0});
    }
};

// A window whose frames take the times a test gives (in steps), keeping every list drawn.
class DisplayBackend : public Backend {
  public:
    explicit DisplayBackend(std::vector<float> frames) : frames_(std::move(frames)) {}
    void Poll(Input&, Lifecycle&) override {}
    float FrameDelta(const FrameClock&) override {
        return next_ < frames_.size() ? frames_[next_++] * kStepTime : 0.0f;
    }
    void Draw(const render::DrawList& list) override { drawn.push_back(list); }
    std::vector<render::DrawList> drawn;

  private:
    std::vector<float> frames_;
    size_t next_ = 0;
};

void AddSlider(App& app) {
    SceneObject& object = app.GetScene().CreateObject("slider");
    object.AddComponent<Image>().size = {40, 40};
    object.AddComponent<Slider>();
    app.DrawSettings().background = {0, 0, 0, 0};
}

float SliderX(const render::DrawList& list) {
    return list.solids.at(0).transform.origin.x;
}

struct DisplayCase {
    const char* name;
    float frame;     // in steps
    int multiplier;  // steps run for each one due (a replay watched faster)
};

class FramePicturesTest : public ::testing::TestWithParam<DisplayCase> {};

// Each frame shows the slider where it was one step before the frame's moment: between the last
// two steps, a step's worth of frames apart.
TEST_P(FramePicturesTest, EachFrameShowsItsOwnMomentBetweenTheLastTwoSteps) {
    const DisplayCase& c = GetParam();
    constexpr int kFrames = 24;
    DisplayBackend backend(std::vector<float>(kFrames, c.frame));
    App app(backend, 1);
    app.Clock().SetStepMultiplier(c.multiplier);
    AddSlider(app);
    const float perFrame = kSpeed * kStepTime * c.frame * c.multiplier;
    float previous = 0;
    for (int i = 0; i < kFrames; ++i) {
        app.RunFrame();
        const float x = SliderX(backend.drawn.back());
        const float newest = kSpeed * kStepTime * app.Clock().FrameCount();
        const float older = newest - kSpeed * kStepTime * c.multiplier;
        EXPECT_LE(x, newest + 1e-3f) << "frame " << i;
        // Once two steps were drawn, each frame moves on by its own share of the motion.
        if (app.Clock().FrameCount() > c.multiplier) {
            EXPECT_GE(x, older - 1e-3f) << "frame " << i;
            EXPECT_NEAR(x - previous, perFrame, 1e-2f) << "frame " << i;
        }
        previous = x;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameLoop, FramePicturesTest,
                         ::testing::Values(DisplayCase{"SixtyHertz", 0.5f, 1},
                                           DisplayCase{"HundredTwentyHertz", 0.25f, 1},
                                           DisplayCase{"NinetyHertz", 1.0f / 3, 1},
                                           DisplayCase{"ReplayTwiceAsFast", 0.5f, 2}),
                         [](const ::testing::TestParamInfo<DisplayCase>& param) {
                             return param.param.name;
                         });

TEST(FrameLoop, AFixedStepBackendDrawsEachStepsOwnPicture) {
    HeadlessBackend backend;
    App app(backend, 1);
    AddSlider(app);
    render::DrawList scene;
    for (int i = 0; i < 5; ++i) {
        app.RunFrame();
        render::BuildDrawList(app.GetScene(), app.DrawSettings(), scene);
        EXPECT_EQ(backend.LastDrawList(), scene) << "frame " << i;
        EXPECT_FLOAT_EQ(SliderX(backend.LastDrawList()), 30.0f * (i + 1));
    }
}

// Frames that come exactly at the steps (a 30 Hz display) show the steps' own pictures.
TEST(FrameLoop, FramesAtTheStepsShowTheStepsPictures) {
    DisplayBackend backend(std::vector<float>(6, 1.0f));
    App app(backend, 1);
    AddSlider(app);
    std::vector<render::DrawList> steps;
    for (int i = 0; i < 6; ++i) {
        app.RunFrame();
        steps.emplace_back();
        render::BuildDrawList(app.GetScene(), app.DrawSettings(), steps.back());
    }
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(backend.drawn[i], steps[i - 1]) << "frame " << i;
}

}  // namespace
}  // namespace engine
