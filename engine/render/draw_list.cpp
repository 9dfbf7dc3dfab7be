/*
 * Records what to draw as one ordered list of small entries, each pointing into an array for its
 * kind, and tells whether an item hides the whole canvas. The Add overloads share Append, which
 * keeps order and arrays in step.
 */
#include "engine/render/draw_list.h"

#include <cmath>

namespace engine::render {

// All five are emptied together because order holds indices into the others; canvasSize is left as
// it was.
void DrawList::Clear() {
    order.clear();
    quads.clear();
    solids.clear();
    texts.clear();
    clips.clear();
}

namespace {
template <typename Item>
void Append(std::vector<DrawItem>& order, std::vector<Item>& items, DrawItem::Kind kind, Item item,
            ItemId id) {
    // The index is taken before the push, so it is the slot the item is about to fill: 0 for the
    // first of its kind.
    order.push_back({kind, static_cast<uint32_t>(items.size()), id});
    items.push_back(std::move(item));
}
}  // namespace

void DrawList::Add(QuadItem item, ItemId id) {
    Append(order, quads, DrawItem::Kind::Quad, std::move(item), id);
}
void DrawList::Add(SolidItem item, ItemId id) {
    Append(order, solids, DrawItem::Kind::Solid, std::move(item), id);
}
void DrawList::Add(TextItem item, ItemId id) {
    Append(order, texts, DrawItem::Kind::Text, std::move(item), id);
}
void DrawList::Add(ClipItem item, ItemId id) {
    Append(order, clips, DrawItem::Kind::Clip, item, id);
}

namespace {
bool Covers(const Transform& t, Blend blend, Vec2 canvas) {
    // Any rotation or skew answers false, even if the shape would still cover the canvas; the edge
    // test below holds only for upright rectangles.
    if (blend != Blend::Opaque || t.axisX.y != 0 || t.axisY.x != 0)
        return false;
    // The absolute value lets a mirrored item, with a negative axis, count too.
    const float halfW = std::fabs(t.axisX.x) / 2, halfH = std::fabs(t.axisY.y) / 2;
    // The canvas is centred on 0,0: at width 640, an item 640 wide at x = 0 reaches -320 and 320
    // and covers it, but at x = 1 its left edge is -319 and it does not.
    return t.origin.x - halfW <= -canvas.x / 2 && t.origin.x + halfW >= canvas.x / 2 &&
           t.origin.y - halfH <= -canvas.y / 2 && t.origin.y + halfH >= canvas.y / 2;
}
}  // namespace

bool CoversCanvas(const DrawList& list, const DrawItem& item) {
    switch (item.kind) {
        case DrawItem::Kind::Quad: {
            const QuadItem& q = list.quads[item.index];
            return Covers(q.transform, q.blend, list.canvasSize);
        }
        case DrawItem::Kind::Solid: {
            const SolidItem& s = list.solids[item.index];
            return Covers(s.transform, s.blend, list.canvasSize);
        }
        default:
            return false;
    }
}

bool StartsWithCanvasCover(const DrawList& list) {
    return !list.order.empty() && CoversCanvas(list, list.order.front());
}

}  // namespace engine::render
