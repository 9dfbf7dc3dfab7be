#include "engine/input/focus_ring.h"

#include <algorithm>
#include <cmath>

#include "engine/app/context.h"
#include "engine/input/button.h"
#include "engine/input/input.h"
#include "engine/input/scene_order.h"
#include "engine/scene/clip_rect.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Centres closer than this in height share a row.
constexpr float kRowTolerance = 30;
// The ring: a dark outer frame and a bright inner one, so it shows on light and dark skins.
constexpr float kOuterThickness = 8, kInnerThickness = 4, kMargin = 6;
constexpr Color kOuterColour{0.08f, 0.09f, 0.16f, 1};
constexpr Color kInnerColour{1.0f, 0.84f, 0.29f, 1};

struct Placed {
    Button* button;
    Vec2 centre;
    // Where the button ranks in reading order: its scroll view's centre for a button in one (the
    // view's buttons come together, in their own order), else its own centre.
    Vec2 anchor;
};

Vec2 CentreOf(const SceneObject& object) {
    const Vec3 world = object.WorldPosition();
    return {world.x, world.y};
}

// A button takes the focus when a tap on its centre would press it, or, in a scroll view, when
// it lies outside the view (it scrolls into view on focus) and nothing drawn after the view takes
// the hits at its centre (no panel over it).
bool Reachable(const Scene& scene, Button& button, Placed& placed) {
    SceneObject& object = button.Owner();
    const auto* image = object.GetComponent<Image>();
    const Vec3 scale = object.WorldScale();
    if (!button.Enabled() || image == nullptr || !image->raycastTarget || scale.x == 0 ||
        scale.y == 0)
        return false;
    placed = {&button, CentreOf(object), CentreOf(object)};
    const SceneObject* clip = ClipAround(object);
    if (clip == nullptr)
        return Button::Pick(scene, placed.centre) == &button;
    placed.anchor = CentreOf(*clip);
    const Vec2 size = clip->GetComponent<ClipRect>()->size;
    const Vec2 half{size.x / 2, size.y / 2};
    const bool inView = std::fabs(placed.centre.x - placed.anchor.x) <= half.x &&
                        std::fabs(placed.centre.y - placed.anchor.y) <= half.y;
    if (inView)
        return Button::Pick(scene, placed.centre) == &button;
    const SceneObject* hit = Button::HitObject(scene, placed.anchor);
    return hit == nullptr || IsInside(*hit, *clip) || DrawnBefore(*hit, *clip);
}

// Sorts into rows from the top (each taking the items within the tolerance of its first one),
// each row left to right, by the position `at` gives.
template <class At>
void ReadingOrder(std::vector<Placed>::iterator begin, std::vector<Placed>::iterator end, At at) {
    std::stable_sort(begin, end,
                     [&](const Placed& a, const Placed& b) { return at(a).y > at(b).y; });
    for (auto rowStart = begin; rowStart != end;) {
        auto rowEnd = rowStart + 1;
        while (rowEnd != end && at(*rowStart).y - at(*rowEnd).y < kRowTolerance)
            ++rowEnd;
        std::stable_sort(rowStart, rowEnd,
                         [&](const Placed& a, const Placed& b) { return at(a).x < at(b).x; });
        rowStart = rowEnd;
    }
}

// +1 for a key that moves the focus on, -1 back, 0 for none.
int Step(const Input& input) {
    if (input.KeyWentDown("tab") || input.KeyWentDown("down") || input.KeyWentDown("right"))
        return 1;
    if (input.KeyWentDown("backtab") || input.KeyWentDown("up") || input.KeyWentDown("left"))
        return -1;
    return 0;
}

}  // namespace

std::vector<Button*> FocusRing::Candidates(const Scene& scene) {
    std::vector<Placed> placed;
    for (Button* button : scene.FindComponents<Button>()) {
        Placed item{};
        if (Reachable(scene, *button, item))
            placed.push_back(item);
    }
    ReadingOrder(placed.begin(), placed.end(), [](const Placed& p) { return p.anchor; });
    // A scroll view's buttons share their anchor and lie together: order them by their own
    // places.
    for (auto run = placed.begin(); run != placed.end();) {
        auto runEnd = run + 1;
        while (runEnd != placed.end() && runEnd->anchor.x == run->anchor.x &&
               runEnd->anchor.y == run->anchor.y)
            ++runEnd;
        ReadingOrder(run, runEnd, [](const Placed& p) { return p.centre; });
        run = runEnd;
    }
    std::vector<Button*> ordered;
    for (const Placed& item : placed)
        ordered.push_back(item.button);
    return ordered;
}

void FocusRing::Start() {
    for (const auto& [thickness, colour] :
         {std::pair{kOuterThickness, kOuterColour}, std::pair{kInnerThickness, kInnerColour}}) {
        for (int side = 0; side < 4; ++side) {
            SceneObject& edge =
                Owner().CreateChild(thickness == kOuterThickness ? "RingOuter" : "RingInner");
            Image& image = edge.AddComponent<Image>();
            image.color = colour;
            image.raycastTarget = false;
            edges_.push_back(&edge);
        }
    }
    PlaceRing({});
}

const SceneObject* FocusRing::Focused() const {
    if (!showing_ || !HasCurrent() || Current().scene == nullptr)
        return nullptr;
    return Current().scene->FindById(focusedId_);
}

void FocusRing::FocusOn(uint64_t id) {
    if (!HasCurrent() || Current().scene == nullptr || (enabled && !enabled()))
        return;
    const std::vector<Button*> candidates = Candidates(*Current().scene);
    const auto target = std::find_if(candidates.begin(), candidates.end(),
                                     [id](Button* b) { return b->Owner().Id() == id; });
    if (target == candidates.end())
        return;
    showing_ = true;
    focusedId_ = id;
    if (onFocus)
        onFocus((*target)->Owner());
    PlaceRing(candidates);
}

void FocusRing::Update(float) {
    if (!HasCurrent() || Current().input == nullptr || Current().scene == nullptr)
        return;
    const Input& input = *Current().input;
    if (input.PointerWentDown() || (enabled && !enabled())) {
        showing_ = false;
        PlaceRing({});
        return;
    }
    // Until a navigation key shows the ring there is nothing to find (a frame costs nothing).
    if (!showing_ && Step(input) == 0)
        return;
    const std::vector<Button*> candidates = Candidates(*Current().scene);
    if (!Navigate(input, candidates))
        PlaceRing(candidates);
}

// Moves or presses as the keys of this frame say; true when a press may have changed the
// screen (the ring is placed again next frame, on what the press left).
bool FocusRing::Navigate(const Input& input, const std::vector<Button*>& candidates) {
    auto focused = std::find_if(candidates.begin(), candidates.end(),
                                [this](Button* b) { return b->Owner().Id() == focusedId_; });
    const int step = Step(input);
    const bool press = input.KeyWentDown("return") || input.KeyWentDown("space");
    if (candidates.empty())
        return false;
    if (step != 0) {
        long index = 0;
        const long count = static_cast<long>(candidates.size());
        if (showing_ && focused != candidates.end())
            index = ((focused - candidates.begin()) + step + count) % count;
        else if (step < 0)
            index = count - 1;
        showing_ = true;
        focusedId_ = candidates[static_cast<size_t>(index)]->Owner().Id();
        if (onFocus)
            onFocus(candidates[static_cast<size_t>(index)]->Owner());
        return false;
    }
    if (!showing_)
        return false;
    if (focused == candidates.end()) {
        // What had the focus went away: the screen's first control takes it.
        focusedId_ = candidates.front()->Owner().Id();
        return false;
    }
    if (press && (*focused)->onClick) {
        const auto handler = (*focused)->onClick;
        handler();
        return true;
    }
    return false;
}

void FocusRing::PlaceRing(const std::vector<Button*>& candidates) {
    const auto focused = std::find_if(candidates.begin(), candidates.end(),
                                      [this](Button* b) { return b->Owner().Id() == focusedId_; });
    const bool visible = showing_ && focused != candidates.end();
    for (SceneObject* edge : edges_)
        edge->SetActive(visible);
    if (!visible)
        return;
    const SceneObject& target = (*focused)->Owner();
    const Vec2 size = target.GetComponent<Image>()->size;
    const Vec3 scale = target.WorldScale(), own = Owner().WorldScale();
    const Vec3 centre = Owner().WorldToLocal(target.WorldPosition());
    const float halfW = std::fabs(size.x * scale.x / own.x) / 2 + kMargin;
    const float halfH = std::fabs(size.y * scale.y / own.y) / 2 + kMargin;
    for (size_t i = 0; i < edges_.size(); ++i) {
        const float t = i < 4 ? kOuterThickness : kInnerThickness;
        // The inner frame lies along the inside of the outer one.
        const float inset = i < 4 ? 0 : kOuterThickness - kInnerThickness;
        const float w = halfW - inset, h = halfH - inset;
        const int side = static_cast<int>(i % 4);
        Image& image = *edges_[i]->GetComponent<Image>();
        if (side < 2) {  // top, bottom
            image.size = {2 * w, t};
            edges_[i]->SetLocalPosition(centre + Vec3{0, side == 0 ? h - t / 2 : -h + t / 2, 0});
        } else {  // left, right
            image.size = {t, 2 * h};
            edges_[i]->SetLocalPosition(centre + Vec3{side == 2 ? -w + t / 2 : w - t / 2, 0, 0});
        }
    }
}

}  // namespace engine
