/*
 * Checks the small widgets that animate or lay out the interface: pulsing texts and fingers, the
 * swinging badge, the fold-out settings, letter spacing and screen scaling. Most tests follow one
 * pattern: build objects, wire the widget's public fields, step frames and compare the transform
 * with values worked out by hand. Widgets that read their fields on waking are built asleep and
 * activated last. Several pulses advance by a fixed step per frame, not by elapsed time, so their
 * tests count frames exactly, and steps that are binary fractions allow exact comparison.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/image.h"
#include "engine/scene/text_label.h"
#include "game/feedback/Course.h"
#include "game/feedback/RedHit.h"
#include "game/feedback/ScaleTweener.h"
#include "game/feedback/SettingBtns.h"
#include "game/feedback/TextSpacing.h"
#include "game/feedback/TextTweener.h"
#include "game/unreached/FunctionBtns.h"
#include "game/unreached/ScreenAdapt.h"
#include "tests/game/feedback/feedback_fixture.h"

namespace {

class WidgetTest : public FeedbackTest {};

// ---- TextTweener: a fixed step per frame, inside its delay and run windows.

class TextTweenerTest : public WidgetTest {
  protected:
    TextTweenerTest() {
        engine::SceneObject& object = Asleep("PlayText");
        tweener = &object.AddComponent<TextTweener>();
        tweener->m_Object = &object;
        // These values and the step are sums of powers of two, so repeated adding gives no
        // rounding error and a scale that has not moved compares equal to the one before.
        tweener->m_MinValue = 0.875f;
        tweener->m_MaxValue = 1.125f;
        tweener->m_ChangeValue = 0.0625f;
    }
    float Scale() const { return tweener->m_Object->LocalScale().x; }

    TextTweener* tweener = nullptr;
};

// Frame k's step reads the delay time of the k - 1 frames before it, so with a 0.5 s delay the
// pulse's first step (which shows the start value 1) is frame 16 or 17; it then runs 2 s.
TEST_F(TextTweenerTest, ShowWaitsOutItsDelayPulsesForItsTimeThenHolds) {
    // The first argument is the running time and the second the delay, both in seconds. The 120
    // frames below last 4 s, well past the 2.5 s that both take together.
    tweener->Show(2, 0.5f);
    EXPECT_TRUE(tweener->Owner().ActiveSelf());
    std::vector<float> scales{1};  // before frame 1
    for (int frame = 1; frame <= 120; ++frame) {
        RunFrames(1);
        scales.push_back(Scale());
    }
    int firstChange = 0, lastChange = 0;
    for (int k = 1; k < static_cast<int>(scales.size()); ++k) {
        // scales[k] is the scale after frame k, so k is the frame in which the change happened.
        if (scales[static_cast<size_t>(k)] != scales[static_cast<size_t>(k - 1)]) {
            firstChange = firstChange == 0 ? k : firstChange;
            lastChange = k;
        }
    }
    // One frame later than the first step, because that step still shows 1 and leaves nothing to
    // detect.
    EXPECT_GE(firstChange, 17);
    EXPECT_LE(firstChange, 18);
    // The run takes 2 s, or 60 frames, from a first step at frame 16 or 17, which puts the last
    // change near frame 76; the bounds allow for float sums of the frame time.
    EXPECT_GE(lastChange, 75);
    EXPECT_LE(lastChange, 77);
    // Both ways within its bounds, one step past each.
    EXPECT_FLOAT_EQ(*std::max_element(scales.begin(), scales.end()), 1.1875f);
    // The direction turns only after a bound has been passed, so the extremes are 1.125 + 0.0625 =
    // 1.1875 and 0.875 - 0.0625 = 0.8125.
    EXPECT_FLOAT_EQ(*std::min_element(scales.begin(), scales.end()), 0.8125f);
}

TEST_F(TextTweenerTest, EndlessPulseRunsUntilStoppedAndKeepsItsScale) {
    // A running time of -1 means no end; 300 frames are 10 s, long after a timed pulse like the
    // one above would have stopped.
    tweener->Show(-1, 0);
    RunFrames(300);
    const float before = Scale();
    RunFrames(1);
    EXPECT_NE(Scale(), before);
    // Stop() freezes the scale where it is and does not return it to 1; Init() is what hides the
    // object.
    tweener->Stop();
    const float stopped = Scale();
    RunFrames(20);
    EXPECT_FLOAT_EQ(Scale(), stopped);
    tweener->Init();
    EXPECT_FALSE(tweener->Owner().ActiveSelf());
}

// ---- RedHit: rest, two full swings by a step per frame ending upright, rest again.

class RedHitTest : public WidgetTest {
  protected:
    RedHitTest() {
        engine::SceneObject& badge = scene().CreateObject("Red");
        red = &badge.AddComponent<RedHit>();
    }
    float Angle() const { return red->Owner().LocalRotation(); }

    RedHit* red = nullptr;
};

TEST_F(RedHitTest, RestsFiveSecondsThenSwingsTwiceAndRestsAgain) {
    red->Play();
    // Five seconds are 150 frames, so the badge must still rest after 149 and must be swinging
    // after 151.
    RunFrames(149);
    EXPECT_FALSE(red->m_PlayState);
    RunFrames(2);  // 5 s of rest are over (within a frame of float sums)
    ASSERT_TRUE(red->m_PlayState);
    // The frame that ends the rest may or may not already turn the badge. This lines both cases up
    // so that the first sample is the first step.
    if (Angle() == 0)
        RunFrames(1);  // the swing starts the frame after the rest ends

    std::vector<float> angles{Angle()};
    // The limit of 200 samples keeps a swing that never ends from hanging the test; the size check
    // below then fails.
    while (red->m_PlayState && angles.size() < 200) {
        RunFrames(1);
        angles.push_back(Angle());
    }
    // 0 up to 30, down to -30, up to 30, down to -30 and back up to 0, 3 degrees a frame.
    ASSERT_EQ(angles.size(), 80u);
    // At 3 degrees a frame the first climb takes 10 frames and each crossing between 30 and -30
    // takes 20, so the turning points fall at samples 10, 30, 50 and 70, and the last 10 return to
    // 0. That makes the 80 samples.
    EXPECT_FLOAT_EQ(angles[0], 3);
    EXPECT_FLOAT_EQ(angles[9], 30);
    EXPECT_FLOAT_EQ(angles[29], -30);
    EXPECT_FLOAT_EQ(angles[49], 30);
    EXPECT_FLOAT_EQ(angles[69], -30);
    EXPECT_FLOAT_EQ(angles.back(), 0);
    for (size_t i = 1; i < angles.size(); ++i)
        EXPECT_FLOAT_EQ(std::fabs(angles[i] - angles[i - 1]), 3) << i;

    // The second rest is checked loosely, at 140 and 152 frames, on either side of the 150 it
    // should take.
    RunFrames(140);
    EXPECT_FALSE(red->m_PlayState);
    EXPECT_FLOAT_EQ(Angle(), 0);
    RunFrames(12);
    EXPECT_TRUE(red->m_PlayState);
}

TEST_F(RedHitTest, PlayingTwiceKeepsOnePulseAndStopEndsIt) {
    // Counted relative to the tweens already running, so the test does not depend on the fixture
    // having none.
    const size_t before = tweens().ActiveCount();
    red->Play();
    red->Play();
    EXPECT_EQ(tweens().ActiveCount(), before + 1);
    RunFrames(6);  // 0.2 s of a 0.4 s linear leg
    // Half of a linear leg from 1 to 1.2 gives 1.1.
    EXPECT_NEAR(red->Owner().LocalScale().x, 1.1f, 1e-4);

    red->Stop();
    EXPECT_EQ(tweens().ActiveCount(), before);
    EXPECT_FALSE(red->m_Play);
    // 200 frames exceed the 150-frame rest, so a swing left pending by Stop() would have begun by
    // now.
    RunFrames(200);
    EXPECT_FLOAT_EQ(Angle(), 0);
}

TEST_F(RedHitTest, DisablingStopsMidSwing) {
    red->Play();
    // Set after Play() to skip the 5 s rest, so that five frames are enough to catch the badge in
    // mid-swing.
    red->m_WaitingTime = 0;
    RunFrames(5);
    ASSERT_NE(Angle(), 0);
    red->Owner().SetActive(false);
    // Disabling must clear the play flag, the angle and the swing count together; a leftover count
    // would shorten the next swing.
    EXPECT_FALSE(red->m_Play);
    EXPECT_FLOAT_EQ(Angle(), 0);
    EXPECT_EQ(red->m_Count, 0);
}

// ---- ScaleTweener: an endless pulse while enabled.

TEST_F(WidgetTest, ScaleTweenerPulsesWhileEnabled) {
    engine::SceneObject& object = Asleep("Pulse");
    // A scale other than 1, to show that enabling restarts the pulse from 1 whatever the object
    // had before.
    object.SetLocalScale({3, 3, 3});
    object.AddComponent<ScaleTweener>();
    object.SetActive(true);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 1);
    // Each leg takes 0.5 s, or 15 frames: up to 1.2, then back to 1.
    RunFrames(15);
    EXPECT_NEAR(object.LocalScale().x, 1.2f, 1e-4);
    RunFrames(15);
    EXPECT_NEAR(object.LocalScale().x, 1.0f, 1e-4);
    object.SetActive(false);
    const engine::Vec3 stopped = object.LocalScale();
    RunFrames(7);
    EXPECT_EQ(object.LocalScale(), stopped);
}

// ---- SettingBtns: the gear with its fold-out sound button.

class SettingBtnsTest : public WidgetTest {
  protected:
    SettingBtnsTest() {
        engine::SceneObject& row = scene().CreateObject("Settings");
        btns = &row.AddComponent<SettingBtns>();
        btns->m_Setting = &row.CreateChild("Gear");
        btns->m_Setting->SetLocalPosition({-250, 500, 0});
        btns->m_Audio = &row.CreateChild("Audio");
        btns->m_NOAudio = &row.CreateChild("NoAudio");
        // Refresh(true) puts the widget in its folded state with both sound buttons hidden, which
        // is where each test here begins.
        btns->Refresh(true);
    }
    SettingBtns* btns = nullptr;
};

TEST_F(SettingBtnsTest, GearUnfoldsTheButtonForTheSoundStateAndFoldsItBack) {
    EXPECT_FALSE(btns->m_Audio->ActiveSelf());
    EXPECT_FALSE(btns->m_NOAudio->ActiveSelf());
    btns->Setting();
    EXPECT_TRUE(btns->OpenSetting());
    EXPECT_TRUE(btns->m_Audio->ActiveSelf());
    EXPECT_FALSE(btns->m_NOAudio->ActiveSelf());
    // The button is active at once but has zero size, and grows while it slides out.
    EXPECT_EQ(btns->m_Audio->LocalScale(), (engine::Vec3{}));
    RunSeconds(0.4f);
    // The button comes to rest 95 to the right of the gear: -250 + 95 = -155.
    EXPECT_EQ(btns->m_Audio->LocalPosition(), (engine::Vec3{-155, 500, 0}));
    EXPECT_EQ(btns->m_Audio->LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(btns->m_Setting->LocalRotation(), 45);

    btns->Setting();
    EXPECT_FALSE(btns->OpenSetting());
    RunSeconds(0.4f);
    EXPECT_EQ(btns->m_Audio->LocalPosition(), (engine::Vec3{-250, 500, 0}));
    EXPECT_EQ(btns->m_Audio->LocalScale(), (engine::Vec3{}));
    EXPECT_FLOAT_EQ(btns->m_Setting->LocalRotation(), 0);
    EXPECT_TRUE(btns->m_Audio->ActiveSelf());  // folded, not hidden
}

TEST_F(SettingBtnsTest, SecondPressWhileTheGearTurnsIsIgnored) {
    btns->Setting();
    RunFrames(3);  // 0.1 s into the 0.2 s turn
    btns->Setting();
    EXPECT_TRUE(btns->OpenSetting());
    // Seven frames have passed since the first press and the turn takes six, so the next press
    // counts.
    RunFrames(4);
    btns->Setting();
    EXPECT_FALSE(btns->OpenSetting());
}

TEST_F(SettingBtnsTest, SoundOffUnfoldsTheMutedButtonAndRefreshFollowsTheSwitch) {
    data->AudioState(false);
    btns->Setting();
    EXPECT_TRUE(btns->m_NOAudio->ActiveSelf());
    EXPECT_FALSE(btns->m_Audio->ActiveSelf());
    data->AudioState(true);
    // Refresh(false) swaps the button for the new sound state and leaves the row unfolded, while
    // Refresh(true) below folds it as well.
    btns->Refresh(false);
    EXPECT_TRUE(btns->m_Audio->ActiveSelf());
    EXPECT_FALSE(btns->m_NOAudio->ActiveSelf());
    btns->Refresh(true);
    EXPECT_FALSE(btns->OpenSetting());
    EXPECT_FALSE(btns->m_Audio->ActiveSelf());
}

// ---- FunctionBtns: one button per switch state.

TEST_F(WidgetTest, FunctionButtonsShowTheSwitchesAndMakeRoomWithoutAds) {
    engine::SceneObject& row = scene().CreateObject("Functions");
    auto& btns = row.AddComponent<FunctionBtns>();
    btns.m_NOAD = &row.CreateChild("NoAd");
    btns.m_NOShake = &row.CreateChild("NoShake");
    btns.m_Shake = &row.CreateChild("Shake");
    btns.m_Audio = &row.CreateChild("Audio");
    btns.m_NOAudio = &row.CreateChild("NoAudio");
    btns.m_Restore = &row.CreateChild("Restore");

    btns.Refresh();
    EXPECT_TRUE(btns.m_Audio->ActiveSelf());
    EXPECT_FALSE(btns.m_NOAudio->ActiveSelf());
    EXPECT_TRUE(btns.m_Shake->ActiveSelf());
    EXPECT_FALSE(btns.m_NOShake->ActiveSelf());
    EXPECT_TRUE(btns.m_NOAD->ActiveSelf());
    EXPECT_FALSE(btns.m_Restore->ActiveSelf());
    EXPECT_EQ(btns.m_Audio->LocalPosition(), (engine::Vec3{}));

    // The switches change in the game data alone; the buttons follow at the next Refresh().
    data->AudioState(false);
    data->PhoneShakeState(false);
    data->NoAD();
    btns.Refresh();
    EXPECT_FALSE(btns.m_Audio->ActiveSelf());
    EXPECT_TRUE(btns.m_NOAudio->ActiveSelf());
    EXPECT_TRUE(btns.m_NOShake->ActiveSelf());
    EXPECT_FALSE(btns.m_NOAD->ActiveSelf());
    EXPECT_EQ(btns.m_NOAudio->LocalPosition(), (engine::Vec3{-130, 0, 0}));
    // The hidden button of the pair moves too, so switching the sound back on shows it in the
    // right place.
    EXPECT_EQ(btns.m_Audio->LocalPosition(), (engine::Vec3{-130, 0, 0}));
}

// ---- TextSpacing: character n moves n * spacing to the right.

TextMeshBuilder MeshOf(int characters) {
    TextMeshBuilder mesh;
    for (int c = 0; c < characters; ++c) {
        const float x = 20.0f * static_cast<float>(c);
        for (engine::Vec3 corner : {engine::Vec3{x, 0, 0}, engine::Vec3{x, 30, 0},
                                    engine::Vec3{x + 18, 30, 0}, engine::Vec3{x + 18, 0, 0}})
            mesh.vertices.push_back({corner, {}, {}});
    }
    return mesh;
}

std::vector<float> Xs(const TextMeshBuilder& mesh) {
    std::vector<float> xs;
    for (const auto& v : mesh.vertices)
        xs.push_back(v.position.x);
    return xs;
}

TEST_F(WidgetTest, TextSpacingShiftsEachLetterByItsIndexAndDrawsSpaced) {
    engine::SceneObject& object = Asleep("Title");
    auto& label = object.AddComponent<engine::TextLabel>();
    auto& spacing = object.AddComponent<TextSpacing>();
    spacing._textSpacing = 10;
    object.SetActive(true);
    EXPECT_FLOAT_EQ(label.letterSpacing, 10);

    TextMeshBuilder three = MeshOf(3);
    spacing.ModifyMesh(three);
    // With spacing 10, character 1 moves from 20..38 to 30..48 and character 2 from 40..58 to
    // 60..78, while character 0 stays put.
    EXPECT_EQ(Xs(three), (std::vector<float>{0, 0, 18, 18, 30, 30, 48, 48, 60, 60, 78, 78}));
    for (const auto& v : three.vertices)
        EXPECT_TRUE(v.position.y == 0 || v.position.y == 30);

    TextMeshBuilder one = MeshOf(1);
    spacing.ModifyMesh(one);
    EXPECT_EQ(Xs(one), Xs(MeshOf(1)));
    // An empty mesh has no first character and must pass through unchanged.
    TextMeshBuilder none;
    spacing.ModifyMesh(none);
    EXPECT_TRUE(none.vertices.empty());

    // Disabling has to undo both effects: the label's own letter spacing and the shifting of
    // meshes.
    spacing.SetEnabled(false);
    EXPECT_FLOAT_EQ(label.letterSpacing, 0);
    TextMeshBuilder inactive = MeshOf(3);
    spacing.ModifyMesh(inactive);
    EXPECT_EQ(Xs(inactive), Xs(MeshOf(3)));
}

// ---- ScreenAdapt: tall reference rectangles scale the layout down at the first frame.

struct AdaptCase {
    float height;
    float scale;
};

TEST_F(WidgetTest, ScreenAdaptScalesOnlyScreensTallerThan1140) {
    // The expected factor is 1136 / height, as in 1136 / 1420 = 0.8, but only above 1140. At 1140
    // the layout stays at 1 and not at 0.996.
    for (const AdaptCase& c :
         {AdaptCase{1420, 0.8f}, AdaptCase{1140, 1}, AdaptCase{1136, 1}, AdaptCase{2272, 0.5f}}) {
        engine::SceneObject& canvas = Asleep("Canvas");
        // The image's size gives the canvas the rectangle whose height is measured.
        canvas.AddComponent<engine::Image>().size = {640, c.height};
        engine::SceneObject& layout = canvas.CreateChild("Layout");
        auto& adapt = canvas.AddComponent<ScreenAdapt>();
        adapt.m_Parent = &canvas;
        adapt.m_Mine = &layout;
        canvas.SetActive(true);
        EXPECT_FLOAT_EQ(layout.LocalScale().x, 1);  // not before its first frame
        RunFrames(1);
        EXPECT_NEAR(layout.LocalScale().x, c.scale, 1e-6) << c.height;
        EXPECT_NEAR(layout.LocalScale().y, c.scale, 1e-6) << c.height;
    }
    EXPECT_TRUE(errors.empty());
}

// ---- Course: the tutorial finger's pulse and its highlight.

TEST_F(WidgetTest, CourseFingerPulsesAndShowsTheHighlightInTheUpperHalf) {
    engine::SceneObject& course = scene().CreateObject("Course");
    auto& finger = course.AddComponent<Course>();
    finger.m_Finger = &course.CreateChild("Finger");
    finger.m_Margin = &course.CreateChild("Margin");
    // Steps of 0.125 are exact in binary, which lets the test compare whole lists of scales with
    // plain equality.
    finger.m_MinValue = 0.75f;
    finger.m_MaxValue = 1.25f;
    finger.m_ChangeValue = 0.125f;
    finger.Init();
    EXPECT_FALSE(course.ActiveSelf());
    finger.Show();
    finger.Play();
    std::vector<float> scales;
    std::vector<bool> margins;
    for (int frame = 0; frame < 12; ++frame) {
        RunFrames(1);
        scales.push_back(finger.m_Finger->LocalScale().x);
        margins.push_back(finger.m_Margin->ActiveSelf());
    }
    // Past each bound by one step, then back; the highlight while above the middle, 1.
    const std::vector<float> expected{1, 1.125f, 1.25f, 1.375f, 1.25f, 1.125f,
                                      1, 0.875f, 0.75f, 0.625f, 0.75f, 0.875f};
    EXPECT_EQ(scales, expected);
    // The comparison is strict: at exactly 1 the highlight is off.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(margins[i], expected[i] > 1) << i;
    finger.Stop();
    EXPECT_FALSE(finger.m_Margin->ActiveSelf());
    RunFrames(3);
    // Stop() leaves the finger at its last scale, 0.875 from the twelfth frame, and hides only the
    // highlight.
    EXPECT_FLOAT_EQ(finger.m_Finger->LocalScale().x, 0.875f);
}

}  // namespace
