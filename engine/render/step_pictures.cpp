#include "engine/render/step_pictures.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return {engine::Lerp(a.x, b.x, t), engine::Lerp(a.y, b.y, t)};
}

// An axis between `a` and `b`: straight between them when they point the same way (or one is
// zero: an item growing from nothing), else turned and stretched from one to the other, so a
// spinning item keeps its size. False for a turn of more than a quarter (a flip, a reset).
bool BlendAxis(Vec2 a, Vec2 b, float t, Vec2& out) {
    const float cross = a.x * b.y - a.y * b.x;
    const float dot = a.x * b.x + a.y * b.y;
    if (cross == 0 && dot >= 0) {
        out = Lerp(a, b, t);
        return true;
    }
    const float angle = std::atan2(cross, dot);
    if (std::fabs(angle) > kPi / 2)
        return false;
    const float lengthA = std::hypot(a.x, a.y);
    const float length = engine::Lerp(lengthA, std::hypot(b.x, b.y), t);
    const Vec3 turned =
        RotateZ({a.x / lengthA * length, a.y / lengthA * length, 0}, angle * t * 180 / kPi);
    out = {turned.x, turned.y};
    return true;
}

bool Jumped(Vec2 a, Vec2 b, float jump) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy > jump * jump;
}

// False, leaving `out` alone, when the item jumped or flipped.
bool BlendTransform(const Transform& a, const Transform& b, float t, float jump, Transform& out) {
    if (Jumped(a.origin, b.origin, jump))
        return false;
    Transform blended;
    blended.origin = Lerp(a.origin, b.origin, t);
    if (!BlendAxis(a.axisX, b.axisX, t, blended.axisX) ||
        !BlendAxis(a.axisY, b.axisY, t, blended.axisY))
        return false;
    out = blended;
    return true;
}

Blend BlendOf(Blend a, Blend b) {
    return a == Blend::Opaque && b == Blend::Opaque ? Blend::Opaque : Blend::Alpha;
}

// Blends the item `out` (a copy of one of `a` and `b`) from `a` to `b`.
void BlendItem(const QuadItem& a, const QuadItem& b, float t, float jump, QuadItem& out) {
    if (a.sprite != b.sprite || !(a.source == b.source) ||
        !BlendTransform(a.transform, b.transform, t, jump, out.transform))
        return;
    out.tint = Lerp(a.tint, b.tint, t);
    out.blend = BlendOf(a.blend, b.blend);
}

void BlendItem(const SolidItem& a, const SolidItem& b, float t, float jump, SolidItem& out) {
    if (!BlendTransform(a.transform, b.transform, t, jump, out.transform))
        return;
    out.color = Lerp(a.color, b.color, t);
    out.blend = BlendOf(a.blend, b.blend);
}

void BlendItem(const TextItem& a, const TextItem& b, float t, float jump, TextItem& out) {
    if (!(a.key == b.key) || a.boxWidth != b.boxWidth ||
        !BlendTransform(a.transform, b.transform, t, jump, out.transform))
        return;
    out.color = Lerp(a.color, b.color, t);
}

void BlendItem(const ClipItem& a, const ClipItem& b, float t, float jump, ClipItem& out) {
    if (a.enabled != b.enabled || Jumped(a.min, b.min, jump) || Jumped(a.max, b.max, jump))
        return;
    out.min = Lerp(a.min, b.min, t);
    out.max = Lerp(a.max, b.max, t);
}

// Blends base's item of `out` with its counterpart in `other`; `baseIsOlder` says which of the
// two is the start.
template <typename Item>
void BlendWith(const std::vector<Item>& base, const std::vector<Item>& other, uint32_t baseIndex,
               uint32_t otherIndex, bool baseIsOlder, float t, float jump, std::vector<Item>& out) {
    const Item& b = base[baseIndex];
    const Item& o = other[otherIndex];
    BlendItem(baseIsOlder ? b : o, baseIsOlder ? o : b, t, jump, out[baseIndex]);
}

}  // namespace

DrawList& StepPictures::NextStep() {
    newest_ = 1 - newest_;
    count_ = std::min(count_ + 1, 2);
    indexed_ = nullptr;
    same_.reset();
    return lists_[newest_];
}

void StepPictures::Index(const DrawList& list) {
    positions_.clear();
    for (size_t i = 0; i < list.order.size(); ++i)
        positions_.emplace(list.order[i].id, static_cast<uint32_t>(i));
    indexed_ = &list;
}

const DrawItem* StepPictures::Counterpart(const DrawList& base, size_t position,
                                          const DrawList& other) {
    const DrawItem& item = base.order[position];
    if (item.id == ItemId{})
        return nullptr;  // drawn by nothing that lasts
    const DrawItem* found = nullptr;
    if (position < other.order.size() && other.order[position].id == item.id) {
        found = &other.order[position];
    } else {
        if (indexed_ != &other)
            Index(other);
        const auto at = positions_.find(item.id);
        if (at != positions_.end())
            found = &other.order[at->second];
    }
    return found != nullptr && found->kind == item.kind ? found : nullptr;
}

const DrawList& StepPictures::At(float t) {
    if (count_ < 2 || t >= 1 - kEndSlack)
        return Newest();
    if (t <= kEndSlack)
        return Older();
    // A still picture (an idle screen) costs one comparison a step, not a blend a frame.
    if (!same_)
        same_ = Older() == Newest();
    if (*same_)
        return Newest();
    const bool baseIsOlder = t < 0.5f;
    const DrawList& base = baseIsOlder ? Older() : Newest();
    const DrawList& other = baseIsOlder ? Newest() : Older();
    blended_ = base;
    const float jump = kJumpShare * std::max(base.canvasSize.x, base.canvasSize.y);
    for (size_t i = 0; i < base.order.size(); ++i) {
        const DrawItem* match = Counterpart(base, i, other);
        if (match == nullptr)
            continue;
        const uint32_t at = base.order[i].index;
        switch (match->kind) {
            case DrawItem::Kind::Quad:
                BlendWith(base.quads, other.quads, at, match->index, baseIsOlder, t, jump,
                          blended_.quads);
                break;
            case DrawItem::Kind::Solid:
                BlendWith(base.solids, other.solids, at, match->index, baseIsOlder, t, jump,
                          blended_.solids);
                break;
            case DrawItem::Kind::Text:
                BlendWith(base.texts, other.texts, at, match->index, baseIsOlder, t, jump,
                          blended_.texts);
                break;
            case DrawItem::Kind::Clip:
                BlendWith(base.clips, other.clips, at, match->index, baseIsOlder, t, jump,
                          blended_.clips);
                break;
        }
    }
    return blended_;
}

}  // namespace engine::render
