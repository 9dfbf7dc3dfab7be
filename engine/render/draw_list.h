#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/base/math.h"
#include "engine/scene/text_label.h"

namespace engine::render {

// Everything here is in canvas units: origin at the canvas centre, y up. A backend maps the
// canvas into its output (letterboxed, y down) and rasterises the items in list order.

// A 2D affine map of the unit square [-0.5, 0.5]² onto the canvas:
// canvas = origin + axisX * u + axisY * v. Rotation, scale and mirroring are in the axes.
struct Transform {
    Vec2 origin{};
    Vec2 axisX{1, 0};
    Vec2 axisY{0, 1};
    friend bool operator==(const Transform&, const Transform&) = default;
};

// Opaque items cover every pixel of their rectangle with alpha 1 and may be drawn without
// blending; everything else is alpha-blended.
enum class Blend : uint8_t { Opaque, Alpha };

// Faces of the CJK font collection used for text. Its face 0 draws Japanese glyph shapes, so it
// is never chosen.
enum class FontFace : uint8_t { Korean = 1, SimplifiedChinese = 2, TraditionalChinese = 3 };

// A part of a sprite, in the sprite's pixels (top row first).
struct SourceRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const SourceRect&, const SourceRect&) = default;
};

// A sprite drawn over the transformed unit square, tinted (multiplied) by `tint`.
struct QuadItem {
    std::shared_ptr<const Sprite> sprite;
    SourceRect source;
    Transform transform;
    Color tint{};
    Blend blend = Blend::Alpha;
    // The same sprite object, not merely equal pixels: sprites are immutable once made.
    friend bool operator==(const QuadItem&, const QuadItem&) = default;
};

// A plain colour over the transformed unit square.
struct SolidItem {
    Transform transform;
    Color color{};
    Blend blend = Blend::Alpha;
    friend bool operator==(const SolidItem&, const SolidItem&) = default;
};

// What a text picture depends on; a backend caches one picture per key and tints it.
struct TextKey {
    std::string text;
    FontFace face = FontFace::SimplifiedChinese;
    int fontSize = 32;        // canvas units
    float letterSpacing = 0;  // canvas units
    TextAlign alignment = TextAlign::Center;
    friend auto operator<=>(const TextKey&, const TextKey&) = default;
    friend bool operator==(const TextKey&, const TextKey&) = default;
};

// A label's lines, centred vertically on the anchor and aligned horizontally within
// `boxWidth` around it; `transform`'s axes carry the object's scale, rotation and mirroring
// (unit length for an unscaled label).
struct TextItem {
    TextKey key;
    Transform transform;
    float boxWidth = 0;
    Color color{};
    friend bool operator==(const TextItem&, const TextItem&) = default;
};

// Later items are drawn only inside this canvas rectangle (all of the canvas when `enabled` is
// false).
struct ClipItem {
    bool enabled = false;
    Vec2 min{}, max{};
    friend bool operator==(const ClipItem&, const ClipItem&) = default;
};

// Which part of the scene drew an item, the same from step to step for as long as that part
// lives: the object's id, the component's place on the object (or one of the k*Part marks) and,
// for a particle, its serial. Pictures of two steps are blended item by item through it.
struct ItemId {
    uint64_t object = 0;
    uint32_t component = 0;
    uint32_t serial = 0;
    static constexpr uint32_t kBackgroundPart = 0xFFFFFFFF;
    static constexpr uint32_t kClipPart = 0xFFFFFFFE;
    static constexpr uint32_t kClipEndPart = 0xFFFFFFFD;
    friend bool operator==(const ItemId&, const ItemId&) = default;
};

struct DrawItem {
    enum class Kind : uint8_t { Quad, Solid, Text, Clip };
    Kind kind = Kind::Solid;
    uint32_t index = 0;  // into the list's vector of that kind
    ItemId id;
    // The id names where an item came from, not what it draws: it is left out.
    friend bool operator==(const DrawItem& a, const DrawItem& b) {
        return a.kind == b.kind && a.index == b.index;
    }
};

// One frame's picture as a flat, ordered list.
struct DrawList {
    Vec2 canvasSize{640, 1136};
    std::vector<DrawItem> order;
    std::vector<QuadItem> quads;
    std::vector<SolidItem> solids;
    std::vector<TextItem> texts;
    std::vector<ClipItem> clips;

    void Clear();
    void Add(QuadItem item, ItemId id = {});
    void Add(SolidItem item, ItemId id = {});
    void Add(TextItem item, ItemId id = {});
    void Add(ClipItem item, ItemId id = {});

    // Equal lists draw the same picture.
    friend bool operator==(const DrawList&, const DrawList&) = default;
};

// True when the item is opaque and its upright rectangle holds the whole canvas.
bool CoversCanvas(const DrawList& list, const DrawItem& item);
// True when the list's first item covers the canvas (nothing under it can show).
bool StartsWithCanvasCover(const DrawList& list);

}  // namespace engine::render
