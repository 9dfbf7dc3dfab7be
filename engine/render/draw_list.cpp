#include "engine/render/draw_list.h"

namespace engine::render {

void DrawList::Clear() {
    order.clear();
    quads.clear();
    solids.clear();
    texts.clear();
    clips.clear();
}

namespace {
template <typename Item>
void Append(std::vector<DrawItem>& order, std::vector<Item>& items, DrawItem::Kind kind,
            Item item) {
    order.push_back({kind, static_cast<uint32_t>(items.size())});
    items.push_back(std::move(item));
}
}  // namespace

void DrawList::Add(QuadItem item) {
    Append(order, quads, DrawItem::Kind::Quad, std::move(item));
}
void DrawList::Add(SolidItem item) {
    Append(order, solids, DrawItem::Kind::Solid, std::move(item));
}
void DrawList::Add(TextItem item) {
    Append(order, texts, DrawItem::Kind::Text, std::move(item));
}
void DrawList::Add(ClipItem item) {
    Append(order, clips, DrawItem::Kind::Clip, item);
}

}  // namespace engine::render
