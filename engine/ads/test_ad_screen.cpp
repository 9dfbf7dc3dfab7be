#include "engine/ads/test_ad_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/app/context.h"
#include "engine/input/button.h"
#include "engine/input/input.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/text_label.h"

namespace engine {
namespace {

constexpr Color kBackdrop{0, 0, 0, 0.85f};
constexpr Color kPanel{0.16f, 0.18f, 0.24f, 1};
constexpr Color kCloseColor{0.85f, 0.85f, 0.85f, 1};
constexpr Color kTextColor{1, 1, 1, 1};
constexpr Color kCloseTextColor{0.1f, 0.1f, 0.1f, 1};
constexpr Vec2 kCloseSize{120, 120};
constexpr float kBannerHeight = 100;  // the 320 x 50 standard banner at the canvas scale

Image& AddImage(SceneObject& object, Vec2 size, Color color) {
    auto& image = object.AddComponent<Image>();
    image.size = size;
    image.color = color;
    return image;
}

TextLabel& AddLabel(SceneObject& object, std::string text, int fontSize, Color color, float width) {
    auto& label = object.AddComponent<TextLabel>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.width = width;
    return label;
}

}  // namespace

// The result handlers are not parameters, so set them on the returned screen before its next
// Update. A negative countdown is treated as zero, and even a zero countdown finishes in the first
// Update, not here.
TestAdScreen& TestAdScreen::Open(Scene& scene, Vec2 canvasSize, float countdownSeconds,
                                 std::string countdownPrefix, std::string doneText) {
    SceneObject& root = scene.CreateObject(kObjectName);
    AddImage(root, canvasSize, kBackdrop);

    SceneObject& panel = root.CreateChild("Panel");
    AddImage(panel, {canvasSize.x * 0.85f, canvasSize.y * 0.5f}, kPanel).raycastTarget = false;
    SceneObject& title = panel.CreateChild("Title");
    title.SetLocalPosition({0, 80, 0});
    AddLabel(title, kTitle, 44, kTextColor, canvasSize.x * 0.8f);
    SceneObject& countdown = panel.CreateChild("Countdown");
    countdown.SetLocalPosition({0, -40, 0});
    TextLabel& countdownLabel = AddLabel(countdown, "", 36, kTextColor, canvasSize.x * 0.8f);

    SceneObject& close = root.CreateChild("Close");
    // The centre sits 90 units in from the right and top edges; half the control is 60, which
    // leaves a 30 unit margin.
    close.SetLocalPosition(
        {canvasSize.x / 2 - kCloseSize.x * 0.75f, canvasSize.y / 2 - kCloseSize.y * 0.75f, 0});
    AddImage(close, kCloseSize, kCloseColor);
    AddLabel(close.CreateChild("Label"), "X", 56, kCloseTextColor, kCloseSize.x);

    auto& screen = root.AddComponent<TestAdScreen>();
    screen.remaining_ = std::max(countdownSeconds, 0.0f);
    screen.countdownPrefix_ = std::move(countdownPrefix);
    screen.doneText_ = std::move(doneText);
    screen.countdown_ = &countdownLabel;
    screen.closeControl_ = &close;
    // Also a button, so keyboard focus and a screen reader reach it.
    close.AddComponent<Button>().onClick = [&screen] { screen.Close(); };
    screen.RefreshCountdown();
    return screen;
}

void TestAdScreen::Close() {
    if (closed_)
        return;
    // Set before the handler runs, so a nested Close, or the button and the pointer check both
    // seeing one press, reports only once.
    closed_ = true;
    // The handler may start work of its own; it runs before this object goes at the frame end.
    if (onClose)
        onClose(countdownDone_);
    Owner().GetScene().Destroy(Owner());
}

void TestAdScreen::Update(float deltaTime) {
    if (closed_)
        return;
    // Repeated every frame so that siblings created later do not end up after the screen.
    Owner().SetAsLastSibling();
    if (!countdownDone_) {
        remaining_ = std::max(remaining_ - deltaTime, 0.0f);
        // Within a millionth of a second counts as done: fixed frame steps do not add up exactly.
        if (remaining_ <= 1e-6f) {
            remaining_ = 0;
            // Set before the handler, so a Close made from inside it already reports a finished
            // countdown.
            countdownDone_ = true;
            if (onCountdownDone)
                onCountdownDone();
        }
        RefreshCountdown();
    }
    // Checked after the countdown, so a press in the frame where time runs out counts as watched
    // to the end.
    if (CloseControlPressed())
        Close();
}

void TestAdScreen::OnCopied(const CopyMap& map) {
    // Without this the copy would keep pointing at the original's label and close control.
    countdown_ = map.Remap(countdown_);
    closeControl_ = map.Remap(closeControl_);
}

void TestAdScreen::RefreshCountdown() {
    if (countdown_ == nullptr)
        return;
    // Rounding up shows 5 for 4.2 seconds left and 1 for 0.3, so a running countdown does not show
    // 0 early.
    countdown_->text =
        countdownDone_ ? doneText_
                       : countdownPrefix_ + std::to_string(static_cast<int>(std::ceil(remaining_)));
}

bool TestAdScreen::CloseControlPressed() const {
    if (!HasCurrent() || Current().input == nullptr || closeControl_ == nullptr)
        return false;
    const Input& input = *Current().input;
    if (input.KeyWentDown("escape"))
        return true;
    if (!input.PointerWentDown())
        return false;
    // The local point is measured from the control's centre, so a hit lies within 60 units on both
    // axes, edges included.
    const Vec2 local = input.ScreenToLocalPointInRectangle(*closeControl_, input.PointerPosition());
    return std::abs(local.x) <= kCloseSize.x / 2 && std::abs(local.y) <= kCloseSize.y / 2;
}

SceneObject& BuildTestBanner(Scene& scene, Vec2 canvasSize) {
    SceneObject& banner = scene.CreateObject("TestBanner");
    // Raising the centre by half the banner's height puts its lower edge on the canvas bottom.
    banner.SetLocalPosition({0, -canvasSize.y / 2 + kBannerHeight / 2, 0});
    AddImage(banner, {canvasSize.x, kBannerHeight}, kPanel).raycastTarget = false;
    AddLabel(banner.CreateChild("Label"), "Test banner", 32, kTextColor, canvasSize.x);
    return banner;
}

}  // namespace engine
