/*
 * Walks the scene tree and flattens it into a list of canvas-space items. Build points settings_
 * and out_ at the caller's objects, AddObject recurses and sets id_ for the component at hand, and
 * the other Add methods rely on these, so they work only during a Build. Images, world sprites and
 * particles meet in AddPicture, which skips invisible ones and picks the blend. DropHidden then
 * uses those blends to cut what a full cover hides.
 */
#include "engine/render/scene_draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/particle_emitter.h"
#include "engine/render/text_face.h"
#include "engine/scene/clip_rect.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/text_label.h"

namespace engine::render {
namespace {

// The unit square scaled to `size`, mirrored by negative scales, turned `degrees`
// counter-clockwise and moved to `centre`.
Transform Place(Vec3 centre, Vec2 size, Vec3 scale, float degrees) {
    // Scaling comes before turning, so the axes stay perpendicular. Size 100 by 50 with scale (-1,
    // 1) at 0 degrees gives axes (-100, 0) and (0, 50): the mirroring is the sign of the axis.
    const Vec3 x = RotateZ({size.x * scale.x, 0, 0}, degrees);
    const Vec3 y = RotateZ({0, size.y * scale.y, 0}, degrees);
    return {{centre.x, centre.y}, {x.x, x.y}, {y.x, y.y}};
}

// One zero axis is enough: the square collapses to a line and covers no area.
bool IsEmpty(const Transform& t) {
    return (t.axisX.x == 0 && t.axisX.y == 0) || (t.axisY.x == 0 && t.axisY.y == 0);
}

SourceRect WholeSprite(const Sprite& sprite) {
    return {0, 0, sprite.width, sprite.height};
}

// Drops everything drawn before the last opaque item that covers the canvas while no clip is
// set: none of it can show.
void DropHidden(DrawList& list) {
    // A cover inside a clip fills only the clip's rectangle, so it does not count. As no clip is
    // in force at the chosen item, the kept tail needs no clip start from the dropped part.
    size_t firstShown = 0;
    bool clipped = false;
    for (size_t i = 0; i < list.order.size(); ++i) {
        const DrawItem& item = list.order[i];
        if (item.kind == DrawItem::Kind::Clip)
            clipped = list.clips[item.index].enabled;
        else if (!clipped && CoversCanvas(list, item))
            firstShown = i;
    }
    // Either nothing covers the canvas or the cover is already first; both leave nothing to drop.
    if (firstShown == 0)
        return;
    // Items hold indexes into the per-kind vectors, so dropping earlier ones renumbers the rest:
    // without quads 0 to 4, quad 5 becomes quad 0. Ids are carried over unchanged, so steps can
    // still be matched.
    DrawList kept;
    kept.canvasSize = list.canvasSize;
    for (size_t i = firstShown; i < list.order.size(); ++i) {
        const DrawItem& item = list.order[i];
        switch (item.kind) {
            case DrawItem::Kind::Quad:
                kept.Add(std::move(list.quads[item.index]), item.id);
                break;
            case DrawItem::Kind::Solid:
                kept.Add(list.solids[item.index], item.id);
                break;
            case DrawItem::Kind::Text:
                kept.Add(std::move(list.texts[item.index]), item.id);
                break;
            case DrawItem::Kind::Clip:
                kept.Add(list.clips[item.index], item.id);
                break;
        }
    }
    list = std::move(kept);
}

}  // namespace

void SceneDrawListBuilder::Build(const Scene& scene, const DrawSettings& settings, DrawList& out) {
    settings_ = &settings;
    out_ = &out;
    out.Clear();
    out.canvasSize = settings.canvasSize;
    if (settings.background.a > 0) {
        out.Add(SolidItem{Place({}, settings.canvasSize, {1, 1, 1}, 0), settings.background,
                          settings.background.a >= 1 ? Blend::Opaque : Blend::Alpha},
                ItemId{0, ItemId::kBackgroundPart, 0});
    }
    AddObject(scene.Root());
    DropHidden(out);
    // Runs once per build, so entries of freed sprites do not pile up.
    opacity_.DropUnused();
    out_ = nullptr;
    settings_ = nullptr;
}

// An inactive or destroyed object hides its whole subtree, since the walk stops before its
// children.
void SceneDrawListBuilder::AddObject(const SceneObject& object) {
    if (!object.ActiveSelf() || object.IsDestroyed())
        return;
    uint32_t place = 0;
    for (const auto& component : object.Components()) {
        // The place counts components that draw nothing too, so an image after a ClipRect has
        // place 1 whether or not its neighbours show.
        id_ = {object.Id(), place++, 0};
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            AddImage(*image, object);
        } else if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
            AddLabel(*label, object);
        } else if (const auto* world = dynamic_cast<const SpriteRenderer*>(component.get())) {
            AddSpriteRenderer(*world, object);
        } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(component.get())) {
            AddParticles(*emitter, object);
        }
    }
    // The clip starts after the object's own components, which are therefore not cut by it. Centre
    // (0, 100) and size 200 by 100 give corners (-100, 50) and (100, 150).
    const auto* clip = object.GetComponent<ClipRect>();
    if (clip != nullptr) {
        const Vec3 centre = object.WorldPosition();
        out_->Add(ClipItem{true,
                           {centre.x - clip->size.x / 2, centre.y - clip->size.y / 2},
                           {centre.x + clip->size.x / 2, centre.y + clip->size.y / 2}},
                  {object.Id(), ItemId::kClipPart, 0});
    }
    for (const auto& child : object.Children())
        AddObject(*child);
    // A default ClipItem is disabled, which opens the whole canvas again for the siblings that
    // follow.
    if (clip != nullptr)
        out_->Add(ClipItem{}, {object.Id(), ItemId::kClipEndPart, 0});
}

// A sprite over the transformed square, or a plain rectangle of the tint without one.
void SceneDrawListBuilder::AddPicture(const std::shared_ptr<const Sprite>& sprite,
                                      const Transform& transform, Color tint) {
    if (tint.a <= 0 || IsEmpty(transform))
        return;
    if (!sprite) {
        out_->Add(SolidItem{transform, tint, tint.a >= 1 ? Blend::Opaque : Blend::Alpha}, id_);
        return;
    }
    // The tint is tested first, so a faded sprite never costs an opacity lookup, which may read
    // its file.
    const bool opaque = tint.a >= 1 && opacity_.IsOpaque(sprite);
    out_->Add(QuadItem{sprite, WholeSprite(*sprite), transform, tint,
                       opaque ? Blend::Opaque : Blend::Alpha},
              id_);
}

// The material texture, when set, replaces the sprite.
void SceneDrawListBuilder::AddImage(const Image& image, const SceneObject& object) {
    const auto& sprite = image.materialTexture ? image.materialTexture : image.sprite;
    AddPicture(
        sprite,
        Place(object.WorldPosition(), image.size, object.WorldScale(), object.WorldRotation()),
        image.color);
}

// A world sprite shows at its own pixel size, one pixel to a canvas unit.
void SceneDrawListBuilder::AddSpriteRenderer(const SpriteRenderer& renderer,
                                             const SceneObject& object) {
    // Unlike an Image, which becomes a plain rectangle without a sprite, this draws nothing.
    if (!renderer.sprite)
        return;
    const Vec2 size{static_cast<float>(renderer.sprite->width),
                    static_cast<float>(renderer.sprite->height)};
    AddPicture(renderer.sprite,
               Place(object.WorldPosition(), size, object.WorldScale(), object.WorldRotation()),
               renderer.color);
}

// Each particle is a square of its own size, colour and spin at its place in the emitter's space.
void SceneDrawListBuilder::AddParticles(const ParticleEmitter& emitter, const SceneObject& object) {
    const Vec3 scale = object.WorldScale();
    const float rotation = object.WorldRotation();
    for (const Particle& particle : emitter.Particles()) {
        // Particles of one emitter share object and component; the serial alone tells them apart.
        id_.serial = particle.serial;
        AddPicture(emitter.sprite,
                   Place(object.LocalToWorld(particle.position), {particle.size, particle.size},
                         scale, rotation + particle.rotation),
                   particle.color);
    }
}

// With font size 20, scale 1.5 and a widest line of 8 ems in a width of 200, the wanted 30 is
// capped at 200 / 8 = 25.
int DrawnFontSize(const TextLabel& label, const DrawSettings& settings) {
    if (settings.textScale == 1)
        return label.fontSize;
    float size = static_cast<float>(label.fontSize) * settings.textScale;
    if (settings.lineEms) {
        float widest = 0;
        // For "ab\nc" the lines start at 0 and 3, and the next start, 5, is past the size and ends
        // the loop.
        for (size_t start = 0; start <= label.text.size();) {
            const size_t end = std::min(label.text.find('\n', start), label.text.size());
            widest = std::max(
                widest, settings.lineEms(std::string_view(label.text).substr(start, end - start)));
            start = end + 1;
        }
        // Text with no measured width sets no cap, which also avoids dividing by zero.
        if (widest > 0)
            size = std::min(size, label.width / widest);
    }
    // The cast rounds down, so a capped size still fits; the label's own size wins even when its
    // text is wider than the box.
    return std::max(label.fontSize, static_cast<int>(size));
}

// The axes carry the object's scale and rotation; the text itself is laid out by the backend at
// its output's pixel size.
void SceneDrawListBuilder::AddLabel(const TextLabel& label, const SceneObject& object) {
    if (label.text.empty() || label.color.a <= 0 || label.fontSize <= 0)
        return;
    // A unit size leaves only scale and rotation in the axes; the label's width travels separately
    // as the box width.
    const Transform transform =
        Place(object.WorldPosition(), {1, 1}, object.WorldScale(), object.WorldRotation());
    if (IsEmpty(transform))
        return;
    const int fontSize = DrawnFontSize(label, *settings_);
    out_->Add(TextItem{{label.text, FontFaceForText(label.text, settings_->language), fontSize,
                        label.letterSpacing, label.alignment},
                       transform,
                       label.width,
                       label.color},
              id_);
}

void BuildDrawList(const Scene& scene, const DrawSettings& settings, DrawList& out) {
    // Outlives the call to keep the opacity answers between frames; one per thread, so threads
    // share no builder state.
    thread_local SceneDrawListBuilder builder;
    builder.Build(scene, settings, out);
}

}  // namespace engine::render
