// The pictures between two simulation steps: what is blended, what is drawn as the nearer step
// has it, and that a moment at a step is that step's list exactly.
#include "engine/render/step_pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/particle_emitter.h"
#include "engine/render/scene_draw_list.h"
#include "engine/scene/scene.h"

namespace engine::render {
namespace {

const auto kBrick = std::make_shared<const Sprite>(Sprite{"UI/TEST/brick", "", 8, 8, {}});
const auto kOtherBrick = std::make_shared<const Sprite>(Sprite{"UI/TEST/other", "", 8, 8, {}});
constexpr ItemId kBrickId{7, 0, 0};

Transform At(float x, float y, float size = 100, float degrees = 0) {
    const Vec3 ax = RotateZ({size, 0, 0}, degrees), ay = RotateZ({0, size, 0}, degrees);
    return {{x, y}, {ax.x, ax.y}, {ay.x, ay.y}};
}

QuadItem Brick(Transform transform, Color tint = {1, 1, 1, 1},
               std::shared_ptr<const Sprite> sprite = kBrick) {
    return {std::move(sprite), {0, 0, 8, 8}, transform, tint, Blend::Alpha};
}

// The two steps' lists, filled by the test, and the picture at `t`.
struct TwoSteps {
    StepPictures pictures;
    DrawList& older = pictures.NextStep();
    DrawList& newest = pictures.NextStep();
};

float Length(Vec2 v) {
    return std::hypot(v.x, v.y);
}

TEST(StepPictures, AMovingTurningFadingItemIsDrawnBetweenItsTwoSteps) {
    TwoSteps steps;
    steps.older.Add(Brick(At(0, 0, 100, 0), {1, 0, 0, 0.5f}), kBrickId);
    steps.newest.Add(Brick(At(60, -30, 120, 40), {0, 0, 1, 1}), kBrickId);
    for (float t : {0.25f, 0.5f, 0.75f}) {
        SCOPED_TRACE(t);
        const QuadItem& q = steps.pictures.At(t).quads.at(0);
        EXPECT_NEAR(q.transform.origin.x, 60 * t, 1e-3);
        EXPECT_NEAR(q.transform.origin.y, -30 * t, 1e-3);
        // Turned, not squeezed: the axes keep their length between the two sizes.
        EXPECT_NEAR(Length(q.transform.axisX), 100 + 20 * t, 1e-3);
        EXPECT_NEAR(std::atan2(q.transform.axisX.y, q.transform.axisX.x) * 180 / kPi, 40 * t, 1e-3);
        EXPECT_NEAR(std::atan2(-q.transform.axisY.x, q.transform.axisY.y) * 180 / kPi, 40 * t,
                    1e-3);
        EXPECT_NEAR(q.tint.r, 1 - t, 1e-6);
        EXPECT_NEAR(q.tint.b, t, 1e-6);
        EXPECT_NEAR(q.tint.a, 0.5f + 0.5f * t, 1e-6);
    }
}

TEST(StepPictures, AMomentAtAStepIsThatStepsListExactly) {
    TwoSteps steps;
    steps.older.Add(Brick(At(0, 0)), kBrickId);
    steps.older.Add(TextItem{{"12"}, At(5, 5, 1), 200, {1, 1, 1, 1}}, {8, 0, 0});
    steps.newest.Add(Brick(At(33.3f, 0.1f, 90, 7)), kBrickId);
    steps.newest.Add(SolidItem{At(1, 1), {0, 0, 0, 1}, Blend::Opaque}, {9, 0, 0});
    EXPECT_EQ(&steps.pictures.At(0), &steps.older);
    EXPECT_EQ(&steps.pictures.At(1), &steps.newest);
    // Rounding in the frame times does not make a blend of a moment at a step.
    EXPECT_EQ(steps.pictures.At(1e-6f), steps.older);
    EXPECT_EQ(steps.pictures.At(1 - 1e-6f), steps.newest);
}

TEST(StepPictures, WithOneStepDrawnItsPictureIsShownAlone) {
    StepPictures pictures;
    DrawList& only = pictures.NextStep();
    only.Add(Brick(At(10, 10)), kBrickId);
    EXPECT_EQ(&pictures.At(0.5f), &only);
    // After a gap in the drawn steps (a minimised window) the next step starts afresh.
    pictures.NextStep().Add(Brick(At(20, 10)), kBrickId);
    pictures.Forget();
    DrawList& fresh = pictures.NextStep();
    fresh.Add(Brick(At(300, 10)), kBrickId);
    EXPECT_EQ(&pictures.At(0.5f), &fresh);
}

// Cases where the item of one step must not be smeared towards the other's: the frame shows
// the nearer step's item, unchanged, or nothing when the nearer step has none.
struct UnblendedCase {
    const char* name;
    std::function<void(DrawList& older, DrawList& newest)> fill;
};

class UnblendedTest : public ::testing::TestWithParam<UnblendedCase> {};

TEST_P(UnblendedTest, TheNearerStepsItemIsDrawnAsItIs) {
    TwoSteps steps;
    GetParam().fill(steps.older, steps.newest);
    for (float t : {0.25f, 0.75f}) {
        SCOPED_TRACE(t);
        const DrawList& nearer = t < 0.5f ? steps.older : steps.newest;
        EXPECT_EQ(steps.pictures.At(t), nearer);
    }
}

INSTANTIATE_TEST_SUITE_P(
    StepPictures, UnblendedTest,
    ::testing::Values(
        // It shows at its own place from the midpoint on, not sliding in from nowhere.
        UnblendedCase{"Appears",
                      [](DrawList&, DrawList& n) { n.Add(Brick(At(50, 50)), kBrickId); }},
        UnblendedCase{"Goes", [](DrawList& o, DrawList&) { o.Add(Brick(At(50, 50)), kBrickId); }},
        // A brick sent from the bottom of the board back to the top, a panel put elsewhere.
        UnblendedCase{"Jumps",
                      [](DrawList& o, DrawList& n) {
                          o.Add(Brick(At(0, -500)), kBrickId);
                          n.Add(Brick(At(0, 400)), kBrickId);
                      }},
        UnblendedCase{"ClipJumps",
                      [](DrawList& o, DrawList& n) {
                          o.Add(ClipItem{true, {-100, -900}, {100, -700}}, {3, 1, 0});
                          n.Add(ClipItem{true, {-100, 100}, {100, 300}}, {3, 1, 0});
                      }},
        UnblendedCase{"Flips",
                      [](DrawList& o, DrawList& n) {
                          o.Add(Brick(At(0, 0, 100, 0)), kBrickId);
                          n.Add(Brick(At(0, 0, 100, 180)), kBrickId);
                      }},
        // A merged brick shows its new value's picture: no cross-fade of two pictures.
        UnblendedCase{"ChangesPicture",
                      [](DrawList& o, DrawList& n) {
                          o.Add(Brick(At(0, 0)), kBrickId);
                          n.Add(Brick(At(10, 0), {1, 1, 1, 1}, kOtherBrick), kBrickId);
                      }},
        // A counter's digits change: the old text does not slide or fade into the new.
        UnblendedCase{"ChangesText",
                      [](DrawList& o, DrawList& n) {
                          o.Add(TextItem{{"120"}, At(0, 0, 1), 200, {1, 1, 1, 1}}, {4, 0, 0});
                          n.Add(TextItem{{"140"}, At(0, 20, 1), 200, {1, 1, 1, 0.5f}}, {4, 0, 0});
                      }},
        // Two parts that draw a different kind of item are not the same item.
        UnblendedCase{"ChangesKind",
                      [](DrawList& o, DrawList& n) {
                          o.Add(SolidItem{At(0, 0), {1, 0, 0, 1}, Blend::Opaque}, {5, 0, 0});
                          n.Add(Brick(At(10, 0)), {5, 0, 0});
                      }},
        // Items of lists not built from a scene name nothing that lasts.
        UnblendedCase{"HasNoId",
                      [](DrawList& o, DrawList& n) {
                          o.Add(Brick(At(0, 0)));
                          n.Add(Brick(At(10, 0)));
                      }}),
    [](const ::testing::TestParamInfo<UnblendedCase>& param) { return param.param.name; });

TEST(StepPictures, ItemsAreMatchedByWhatDrewThemNotByTheirPlaceInTheList) {
    TwoSteps steps;
    steps.older.Add(Brick(At(0, 0)), {1, 0, 0});
    steps.older.Add(Brick(At(100, 0)), {2, 0, 0});
    steps.older.Add(Brick(At(200, 0)), {3, 0, 0});
    // The first went; the others moved up a place in the list, and a new one came last.
    steps.newest.Add(Brick(At(110, 0)), {2, 0, 0});
    steps.newest.Add(Brick(At(210, 0)), {3, 0, 0});
    steps.newest.Add(Brick(At(-200, 0)), {4, 0, 0});
    const DrawList& early = steps.pictures.At(0.25f);
    ASSERT_EQ(early.quads.size(), 3u);
    EXPECT_FLOAT_EQ(early.quads[0].transform.origin.x, 0);
    EXPECT_FLOAT_EQ(early.quads[1].transform.origin.x, 102.5f);
    EXPECT_FLOAT_EQ(early.quads[2].transform.origin.x, 202.5f);
    const DrawList& late = steps.pictures.At(0.75f);
    ASSERT_EQ(late.quads.size(), 3u);
    EXPECT_FLOAT_EQ(late.quads[0].transform.origin.x, 107.5f);
    EXPECT_FLOAT_EQ(late.quads[1].transform.origin.x, 207.5f);
    EXPECT_FLOAT_EQ(late.quads[2].transform.origin.x, -200);
}

TEST(StepPictures, AnItemFadingInIsBlendedAsSeeThrough) {
    TwoSteps steps;
    QuadItem solid = Brick(At(0, 0));
    solid.blend = Blend::Opaque;
    steps.older.Add(Brick(At(0, 0), {1, 1, 1, 0.2f}), kBrickId);
    steps.newest.Add(solid, kBrickId);
    EXPECT_EQ(steps.pictures.At(0.75f).quads.at(0).blend, Blend::Alpha);
}

// Particles die and leave the emitter's list while others live on: each one is still blended
// with itself.
TEST(StepPictures, ParticlesKeepTheirIdentityWhenOthersDie) {
    Scene scene;
    SceneObject& object = scene.CreateObject("burst");
    auto& emitter = object.AddComponent<ParticleEmitter>();
    emitter.sprite = kBrick;
    emitter.settings.burstOnEnable = 0;
    emitter.settings.minSpeed = emitter.settings.maxSpeed = 300;
    emitter.settings.minLifetime = emitter.settings.maxLifetime = 1;
    emitter.Clear();
    emitter.Emit(1);
    emitter.Step(0.5f);
    emitter.Emit(3);  // the first dies half a second before these, at the next step
    emitter.Step(0.48f);

    SceneDrawListBuilder builder;
    DrawSettings settings;
    settings.background = {0, 0, 0, 0};
    StepPictures pictures;
    builder.Build(scene, settings, pictures.NextStep());
    const DrawList before = pictures.At(1);
    emitter.Step(1.0f / 30);
    builder.Build(scene, settings, pictures.NextStep());
    const DrawList after = pictures.At(1);
    ASSERT_EQ(before.quads.size(), 4u);
    ASSERT_EQ(after.quads.size(), 3u);

    const DrawList& between = pictures.At(0.75f);
    ASSERT_EQ(between.quads.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Vec2 from = before.quads[i + 1].transform.origin;
        const Vec2 to = after.quads[i].transform.origin;
        const Vec2 at = between.quads[i].transform.origin;
        EXPECT_NEAR(at.x, from.x + (to.x - from.x) * 0.75f, 1e-3) << "particle " << i;
        EXPECT_NEAR(at.y, from.y + (to.y - from.y) * 0.75f, 1e-3) << "particle " << i;
    }
}

}  // namespace
}  // namespace engine::render
