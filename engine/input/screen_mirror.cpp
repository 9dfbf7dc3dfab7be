#include "engine/input/screen_mirror.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/context.h"
#include "engine/device/device.h"
#include "engine/input/button.h"
#include "engine/input/focus_ring.h"
#include "engine/input/scene_order.h"
#include "engine/scene/clip_rect.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"

namespace engine {
namespace {

// Texts whose centres are closer than this in height share a line of reading.
constexpr float kTextRowTolerance = 30;
// The screen is described every this many steps (about five times a second at 30 steps a
// second, quick enough for a reader) and at once after a press: describing walks every label
// and hit-tests it against the scene.
constexpr int kStepsPerOutline = 6;

std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\t'; }, ' ');
    return text;
}

// A label that draws something: not empty, not faded out or scaled away.
bool Drawn(const TextLabel& label) {
    const Vec3 scale = label.Owner().WorldScale();
    return !label.text.empty() && label.color.a > 0.01f && scale.x != 0 && scale.y != 0;
}

// A drawn label the player can see: inside its clip and not under something drawn after it
// (a panel over the screen).
bool Shown(const Scene& scene, const TextLabel& label) {
    const SceneObject& object = label.Owner();
    const Vec3 at = object.WorldPosition();
    if (const SceneObject* clip = ClipAround(object)) {
        const Vec3 c = clip->WorldPosition();
        const Vec2 size = clip->GetComponent<ClipRect>()->size;
        if (std::fabs(at.x - c.x) > size.x / 2 || std::fabs(at.y - c.y) > size.y / 2)
            return false;
    }
    const SceneObject* hit = Button::HitObject(scene, {at.x, at.y});
    return hit == nullptr || IsInside(object, *hit) || DrawnBefore(*hit, object);
}

struct PlacedText {
    Vec2 at;
    const TextLabel* label;
};

void SortForReading(std::vector<PlacedText>& texts) {
    std::stable_sort(texts.begin(), texts.end(),
                     [](const PlacedText& a, const PlacedText& b) { return a.at.y > b.at.y; });
    for (auto row = texts.begin(); row != texts.end();) {
        auto end = row + 1;
        while (end != texts.end() && row->at.y - end->at.y < kTextRowTolerance)
            ++end;
        std::stable_sort(row, end,
                         [](const PlacedText& a, const PlacedText& b) { return a.at.x < b.at.x; });
        row = end;
    }
}

}  // namespace

std::string ScreenMirror::Describe(const Scene& scene,
                                   const std::function<std::string(const SceneObject&)>& nameOf) {
    const std::vector<Button*> controls = FocusRing::Candidates(scene);
    std::vector<PlacedText> loose;
    std::vector<std::vector<PlacedText>> onControl(controls.size());
    for (const TextLabel* label : scene.FindComponents<TextLabel>()) {
        if (!Drawn(*label))
            continue;
        const Vec3 at = label->Owner().WorldPosition();
        const PlacedText placed{{at.x, at.y}, label};
        // A control's texts name it even while it is scrolled out of view.
        const auto owner = std::find_if(controls.begin(), controls.end(), [&](Button* b) {
            return IsInside(label->Owner(), b->Owner());
        });
        if (owner != controls.end())
            onControl[static_cast<size_t>(owner - controls.begin())].push_back(placed);
        else if (Shown(scene, *label))
            loose.push_back(placed);
    }
    SortForReading(loose);
    std::string outline;
    for (const PlacedText& text : loose)
        outline += "t\t" + OneLine(text.label->text) + "\n";
    for (size_t i = 0; i < controls.size(); ++i) {
        const SceneObject& object = controls[i]->Owner();
        std::string name = nameOf ? nameOf(object) : std::string();
        // In drawing order: a control's own texts may move about it (a bouncing badge).
        for (const PlacedText& text : onControl[i])
            name += (name.empty() ? "" : " ") + text.label->text;
        outline += "b" + std::to_string(object.Id()) + "\t" + OneLine(name) + "\n";
    }
    return outline;
}

void ScreenMirror::Update(float) {
    if (!HasCurrent() || Current().device == nullptr || Current().scene == nullptr)
        return;
    Device& device = *Current().device;
    // Describing the screen walks the whole scene: only for a device that has a reader beside it.
    if (!device.HasScreenReaderLayer())
        return;
    const Scene& scene = *Current().scene;
    // The game's focus ring follows the reader's focus, so a sighted helper sees the same control.
    if (const uint64_t focused = device.TakeOutlineFocus()) {
        if (auto* ring = Owner().GetComponent<FocusRing>())
            ring->FocusOn(focused);
    }
    bool pressedNow = false;
    if (const uint64_t pressed = device.TakeOutlinePress()) {
        pressedNow = true;
        // Only a control the screen offers now: the reader's copy may be a frame behind.
        for (Button* button : FocusRing::Candidates(scene)) {
            if (button->Owner().Id() == pressed && button->onClick) {
                const auto handler = button->onClick;
                handler();
                break;
            }
        }
    }
    if (!pressedNow && stepsSinceOutline_ % kStepsPerOutline != 0) {
        ++stepsSinceOutline_;
        return;
    }
    stepsSinceOutline_ = 1;
    std::string outline = Describe(scene, nameOf);
    if (outline == sent_)
        return;
    sent_ = std::move(outline);
    device.ShowScreenOutline(sent_);
}

}  // namespace engine
