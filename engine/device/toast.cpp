/*
 * Builds a toast as a backdrop with a text child, then ages it frame by frame until it destroys
 * its own object. Show hands the component pointers to both parts, and Update adds the frame time,
 * fades them through ApplyOpacity and ends the toast once hold and fade have passed.
 */
#include "engine/device/toast.h"

#include <algorithm>

#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/text_label.h"

namespace engine {
namespace {

constexpr Color kBackdrop{0.08f, 0.08f, 0.1f, 0.85f};
constexpr Color kTextColor{1, 1, 1, 1};
constexpr int kFontSize = 30;
constexpr float kHeight = 80;
constexpr float kWidthShare = 0.8f;         // of the canvas width
constexpr float kHeightFromBottom = 0.18f;  // of the canvas height, to the toast's centre

}  // namespace

Toast& Toast::Show(Scene& scene, std::string text, Vec2 canvasSize, Timing timing) {
    for (Toast* earlier : scene.FindComponents<Toast>())
        scene.Destroy(earlier->Owner());

    SceneObject& root = scene.CreateObject(kObjectName);
    // On a 1136 high canvas this is -568 + 204.48, so y is about -363.5.
    root.SetLocalPosition({0, -canvasSize.y / 2 + canvasSize.y * kHeightFromBottom, 0});
    auto& backdrop = root.AddComponent<Image>();
    backdrop.size = {canvasSize.x * kWidthShare, kHeight};
    backdrop.color = kBackdrop;
    // Button::Pick skips the backdrop, so buttons beneath it stay clickable.
    backdrop.raycastTarget = false;

    auto& label = root.CreateChild("Text").AddComponent<TextLabel>();
    label.text = std::move(text);
    label.fontSize = kFontSize;
    label.color = kTextColor;
    label.width = canvasSize.x * kWidthShare - 20;

    auto& toast = root.AddComponent<Toast>();
    toast.timing_ = timing;
    toast.backdrop_ = &backdrop;
    toast.label_ = &label;
    return toast;
}

float Toast::Opacity() const {
    if (elapsed_ <= timing_.holdSeconds)
        return 1;
    // Also keeps the division below from dividing by zero.
    if (timing_.fadeSeconds <= 0)
        return 0;
    // With the default timing, 1.8 seconds gives 1 - 0.2 / 0.4, so half opacity.
    return std::clamp(1 - (elapsed_ - timing_.holdSeconds) / timing_.fadeSeconds, 0.0f, 1.0f);
}

void Toast::Update(float deltaTime) {
    if (gone_)
        return;
    // Repeated each frame so that siblings added since do not cover the toast.
    Owner().SetAsLastSibling();
    elapsed_ += deltaTime;
    ApplyOpacity();
    // Within a millionth of a second counts as over: fixed frame steps do not add up exactly.
    if (elapsed_ + 1e-6f >= timing_.holdSeconds + timing_.fadeSeconds) {
        gone_ = true;
        Owner().GetScene().Destroy(Owner());
    }
}

void Toast::OnCopied(const CopyMap& map) {
    // Without the remap a copied toast would fade the parts of the original.
    backdrop_ = map.Remap(backdrop_);
    label_ = map.Remap(label_);
}

void Toast::ApplyOpacity() {
    const float opacity = Opacity();
    // Scales the constant alpha, not the current one, so the fade does not compound over frames.
    if (backdrop_ != nullptr)
        backdrop_->color.a = kBackdrop.a * opacity;
    if (label_ != nullptr)
        label_->color.a = kTextColor.a * opacity;
}

}  // namespace engine
