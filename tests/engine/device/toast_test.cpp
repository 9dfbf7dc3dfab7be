/*
 * Drives toasts through a headless app with a fixed frame time, so their hold, fade and removal
 * can be checked by counting frames. Toast::Show puts an object into the scene, and running frames
 * then ages it, keeps it on top and finally takes it away. The last test reaches toasts through
 * the desktop share sheet, which wraps another device.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/app.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/device/desktop_share_sheet.h"
#include "engine/device/headless_device.h"
#include "engine/device/toast.h"
#include "engine/scene/image.h"
#include "engine/scene/text_label.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

class ToastTest : public ::testing::Test {
  protected:
    // 1/10 s frames: a 1 s hold and a 0.5 s fade are 10 and 5 frames.
    ToastTest() : backend_(0.1f), app_(backend_, 1) {}

    Scene& scene() { return app_.GetScene(); }
    void RunFrames(int frames) { app_.Run(frames); }
    std::vector<Toast*> Toasts() { return app_.GetScene().FindComponents<Toast>(); }
    static float TextAlpha(const Toast& toast) {
        return toast.Owner().FindChild("Text")->GetComponent<TextLabel>()->color.a;
    }

    static constexpr Toast::Timing kTiming{1.0f, 0.5f};

  private:
    // Must stay declared before app_, which is constructed with a reference to it.
    HeadlessBackend backend_;
    App app_;
};

TEST_F(ToastTest, HoldsThenFadesOutAndGoes) {
    Toast& toast = Toast::Show(scene(), "Saved", {640, 1136}, kTiming);
    const SceneObject& object = toast.Owner();
    EXPECT_EQ(object.FindChild("Text")->GetComponent<TextLabel>()->text, "Saved");
    EXPECT_LT(object.LocalPosition().y, -300.0f);  // in the lower part of the canvas
    RunFrames(10);
    EXPECT_NEAR(toast.Opacity(), 1, 1e-4f);
    EXPECT_NEAR(TextAlpha(toast), 1, 1e-4f);
    // Twelve frames are 1.2 s, so 0.2 s of the 0.5 s fade has passed: 1 - 0.2 / 0.5 = 0.6.
    RunFrames(2);
    EXPECT_NEAR(toast.Opacity(), 0.6f, 1e-4f);
    EXPECT_NEAR(TextAlpha(toast), 0.6f, 1e-4f);
    // The background has its own alpha of 0.85, which the fade multiplies instead of replacing:
    // 0.85 * 0.6 = 0.51.
    EXPECT_NEAR(object.GetComponent<Image>()->color.a, 0.85f * 0.6f, 1e-4f);
    // Frame 14 is still inside the fade; frame 15 reaches 1.5 s, hold plus fade, and the toast
    // goes.
    RunFrames(2);
    EXPECT_EQ(Toasts().size(), 1u);
    RunFrames(1);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(ToastTest, StaysOnTopOfObjectsMadeAfterIt) {
    Toast& toast = Toast::Show(scene(), "Saved", {640, 1136}, kTiming);
    scene().CreateObject("Panel opened later");
    RunFrames(1);
    // The last child is drawn on top. The panel was appended after the toast, so the toast has to
    // move itself back to the end during the frame.
    EXPECT_EQ(scene().Root().Children().back().get(), &toast.Owner());
}

TEST_F(ToastTest, ANewToastReplacesOneStillShowing) {
    Toast::Show(scene(), "first", {640, 1136}, kTiming);
    RunFrames(3);
    Toast& second = Toast::Show(scene(), "second", {640, 1136}, kTiming);
    RunFrames(1);
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_EQ(Toasts()[0], &second);
    // The second toast has now run 10 frames, its full hold. On the first one's clock it would be
    // 13 frames, an opacity of 0.4.
    RunFrames(9);
    EXPECT_NEAR(second.Opacity(), 1, 1e-4f);  // its own time, not the first one's
}

TEST_F(ToastTest, DesktopShareSheetCopiesTheTextAndConfirmsOnlyWhenAskedTo) {
    auto own = std::make_unique<HeadlessDevice>();
    // Moving the unique_ptr hands over ownership but not the object's address, so this reference
    // stays valid as long as the sheet lives.
    HeadlessDevice& inner = *own;
    DesktopShareSheet sheet(std::move(own));
    testing_support::LogCapture log;

    sheet.Share("just text", "", "text/plain", "");
    EXPECT_EQ(inner.ClipboardText(), "just text");
    // An empty confirmation text means no toast.
    EXPECT_TRUE(Toasts().empty());

    sheet.Share("with a picture", "/data/shot.png", "image/png", "Copied");
    EXPECT_EQ(inner.ClipboardText(), "with a picture");
    EXPECT_TRUE(log.Has(log::Level::Info, "'/data/shot.png'"));
    ASSERT_EQ(Toasts().size(), 1u);
    EXPECT_TRUE(inner.Shares().empty());  // no share sheet of the wrapped device is opened
    EXPECT_EQ(sheet.PackageIdentifier(), inner.PackageIdentifier());
}

}  // namespace
}  // namespace engine
