#include "tests/game/skins/contrast_reading.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/assets/sprite.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_screen_capture.h"
#include "engine/render/scene_draw_list.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"

namespace contrast_reading {

namespace {

using colour_metrics::ContrastRatio;
using colour_metrics::Rgb8;

constexpr double kBodyText = 4.5;
constexpr double kLargeTextAndIcons = 3.0;
constexpr float kLargeText = 36;  // canvas units
// Speckles of a textured backdrop (a star, a wood knot) may fall behind a few letters; the ratio
// must hold against all but this share of the pixels behind the box.
constexpr double kSpeckleShare = 0.05;

// Something the player reads: a text label, an icon glyph (an "Icon..." picture such as the
// gear or the house) that says what its button does, or the bottom line that ends the round.
struct Readable {
    engine::SceneObject* object;
    engine::TextLabel* label;  // or
    engine::Image* icon;
    float& Alpha() const { return label != nullptr ? label->color.a : icon->color.a; }
    double Needed() const {
        if (icon != nullptr)
            return kLargeTextAndIcons;
        const float units = label->fontSize * std::fabs(object->WorldScale().y);
        return units >= kLargeText ? kLargeTextAndIcons : kBodyText;
    }
    std::string Name() const {
        std::string path = object->Name();
        for (const engine::SceneObject* p = object->Parent();
             p != nullptr && p->Parent() != nullptr; p = p->Parent())
            path = p->Name() + "/" + path;
        return label != nullptr ? path + " \"" + label->text + "\"" : path + " (picture)";
    }
};

// "UI/<skin>/Icon<name>".
bool IsIconGlyph(const std::string& resourcePath) {
    const size_t slash = resourcePath.rfind('/');
    return slash != std::string::npos && resourcePath.compare(slash + 1, 4, "Icon") == 0;
}

// Whether the object sits inside the scroll window it is under, if any ("Viewport"): what is
// scrolled out of it is meant to be out of sight, under the header or below the screen.
bool InsideItsViewport(const engine::SceneObject& object) {
    for (const engine::SceneObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
        const auto* window = p->Name() == "Viewport" ? p->GetComponent<engine::Image>() : nullptr;
        if (window == nullptr)
            continue;
        const engine::Vec3 at = object.WorldPosition(), centre = p->WorldPosition();
        return std::fabs(at.y - centre.y) <= window->size.y / 2 &&
               std::fabs(at.x - centre.x) <= window->size.x / 2;
    }
    return true;
}

bool Scaled(const engine::SceneObject& object) {
    const engine::Vec3 scale = object.WorldScale();
    return scale.x != 0 && scale.y != 0;
}

// The readables in drawing order (depth first, each after its parent). What lies under a
// full-screen dimmer belongs to a screen behind the one shown and is left out.
void Collect(engine::SceneObject& object, std::vector<Readable>& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed() || !Scaled(object))
        return;
    const bool inSight = InsideItsViewport(object);
    for (const auto& component : object.Components()) {
        if (auto* label = dynamic_cast<engine::TextLabel*>(component.get())) {
            if (inSight && !label->text.empty() && label->color.a > 0.05f && label->fontSize > 0)
                out.push_back({&object, label, nullptr});
        } else if (auto* image = dynamic_cast<engine::Image*>(component.get())) {
            if (object.Name() == "Dim" && image->color.a > 0.3f)
                out.clear();
            else if (inSight && image->color.a > 0.05f &&
                     (object.Name() == "BottomLine" ||
                      (image->sprite != nullptr && IsIconGlyph(image->sprite->resourcePath))))
                out.push_back({&object, nullptr, image});
        }
    }
    for (const auto& child : object.Children())
        Collect(*child, out);
}

int Difference(Rgb8 a, Rgb8 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The readable's contrast from two frames, one without it and one with it: its box is where the
// frames differ, its colour the most changed pixel (the fully covered middle of a stroke).
std::optional<double> Measure(const Frame& without, const Frame& with) {
    int x0 = with.width, y0 = with.height, x1 = -1, y1 = -1, best = 0;
    Rgb8 ink;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            const int d = Difference(with.At(x, y), without.At(x, y));
            if (d < 24)
                continue;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            if (d > best)
                best = d, ink = with.At(x, y);
        }
    }
    if (x1 < 0)
        return std::nullopt;  // drawn nowhere on the canvas
    std::vector<double> ratios;
    for (int y = std::max(0, y0 - 2); y <= std::min(with.height - 1, y1 + 2); ++y)
        for (int x = std::max(0, x0 - 2); x <= std::min(with.width - 1, x1 + 2); ++x)
            ratios.push_back(ContrastRatio(ink, without.At(x, y)));
    const size_t k = static_cast<size_t>(ratios.size() * kSpeckleShare);
    std::nth_element(ratios.begin(), ratios.begin() + k, ratios.end());
    return ratios[k];
}

}  // namespace

std::vector<Reading> ReadScreen(engine::Scene& scene, const std::function<Frame()>& draw) {
    std::vector<Readable> readables;
    Collect(scene.Root(), readables);
    std::vector<float> alphas;
    for (const Readable& r : readables) {
        alphas.push_back(r.Alpha());
        r.Alpha() = 0;
    }
    const Frame without = draw();
    std::vector<Reading> readings;
    for (size_t i = 0; i < readables.size(); ++i) {
        readables[i].Alpha() = alphas[i];
        const Frame with = draw();
        readables[i].Alpha() = 0;
        const auto ratio = Measure(without, with);
        if (ratio || readables[i].object->Name() == "BottomLine")
            readings.push_back({readables[i].Name(), ratio.value_or(1.0), readables[i].Needed(),
                                ratio.has_value()});
    }
    for (size_t i = 0; i < readables.size(); ++i)
        readables[i].Alpha() = alphas[i];
    return readings;
}

OffscreenPainter::OffscreenPainter() {
    engine::SdlBackendOptions options;
    options.offscreen = true;
    backend_ = engine::SdlBackend::Create(options, error_);
    if (backend_ != nullptr)
        capture_ = std::make_unique<engine::SdlScreenCapture>(*backend_);
}

OffscreenPainter::~OffscreenPainter() {
    capture_.reset();
    backend_.reset();
}

Frame OffscreenPainter::Draw(engine::Scene& scene, const engine::render::DrawSettings& settings) {
    if (backend_ == nullptr)
        return {};
    engine::render::DrawList list;
    engine::render::BuildDrawList(scene, settings, list);
    backend_->Draw(list);
    const std::shared_ptr<const engine::Sprite> sprite = capture_->CaptureFrame();
    backend_->Present();
    if (sprite == nullptr)
        return {};
    return {sprite->width, sprite->height, sprite->rgba};
}

}  // namespace contrast_reading
