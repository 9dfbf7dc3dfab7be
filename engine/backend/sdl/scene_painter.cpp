/*
 * Draws a scene tree with SDL's renderer, once per call of Paint. Paint first stores the geometry,
 * scale and canvas rectangle that the helpers read, then fills the background and walks the tree
 * from the root. Images, world sprites and particles end in PaintTexture, while labels place their
 * own texture because alignment moves it off the object's centre. Textures come from the sprite
 * and label caches, which are asked to drop unused entries after the walk.
 */
#include "engine/backend/sdl/scene_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/particle_emitter.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/text_label.h"

namespace engine::sdl {
namespace {

// Clamping comes first because a value outside 0..1 would wrap in the narrowing cast. A channel of
// 0.5 gives 127.5, which rounds to 128.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

void SetDrawColor(SDL_Renderer& renderer, Color c) {
    SDL_SetRenderDrawColor(&renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

// The modulation stays on the texture, and cached textures are shared between objects, so it is
// set again before a copy rather than relied on from the last one.
void Tint(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
}

// Negative scales mirror the picture.
SDL_RendererFlip FlipFor(Vec3 scale) {
    int flip = SDL_FLIP_NONE;
    if (scale.x < 0)
        flip |= SDL_FLIP_HORIZONTAL;
    if (scale.y < 0)
        flip |= SDL_FLIP_VERTICAL;
    return static_cast<SDL_RendererFlip>(flip);
}

TexturePtr MakeWhiteTexture(SDL_Renderer& renderer) {
    // May hold null when SDL cannot create the texture; the painting methods test for that and
    // skip the draw.
    TexturePtr texture(
        SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1));
    if (texture) {
        // All four bytes are 255, so the pixel is opaque white in any byte order. The 4 passed
        // below is the length of a row in bytes.
        const Uint32 white = 0xFFFFFFFF;
        SDL_UpdateTexture(texture.get(), nullptr, &white, 4);
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    return texture;
}

}  // namespace

ScenePainter::ScenePainter(SDL_Renderer& renderer, std::string fontPath, CanvasColors colors)
    : renderer_(renderer),
      colors_(colors),
      sprites_(renderer),
      labels_(renderer, std::move(fontPath)),
      white_(MakeWhiteTexture(renderer)) {}

void ScenePainter::Paint(Scene& scene, const ScreenGeometry& geometry) {
    geometry_ = geometry;
    scale_ = geometry.Scale();
    const float w = geometry.canvasSize.x * scale_, h = geometry.canvasSize.y * scale_;
    // Half of the leftover space goes before the canvas on each axis. At a scale of 1.6, a 500 x
    // 500 canvas in a 1000 x 800 window becomes 800 x 800 at x 100, y 0.
    canvasRect_ = {static_cast<int>(std::lround((geometry.windowSize.x - w) / 2)),
                   static_cast<int>(std::lround((geometry.windowSize.y - h) / 2)),
                   static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};

    SDL_RenderSetClipRect(&renderer_, nullptr);
    SetDrawColor(renderer_, colors_.letterbox);
    SDL_RenderClear(&renderer_);
    SetDrawColor(renderer_, colors_.background);
    SDL_RenderFillRect(&renderer_, &canvasRect_);

    // Nothing spills into the letterbox.
    SDL_RenderSetClipRect(&renderer_, &canvasRect_);
    PaintObject(scene.Root());
    SDL_RenderSetClipRect(&renderer_, nullptr);

    // The caches are trimmed after the walk, when the textures this frame needs have been
    // requested. Trimming before it could not take this frame's use into account.
    ++frame_;
    sprites_.DropUnused();
    labels_.DropUnused(frame_);
}

void ScenePainter::PaintObject(const SceneObject& object) {
    // Returning here leaves out the children too, so hiding an object hides its whole subtree.
    if (!object.ActiveSelf() || object.IsDestroyed())
        return;
    // Components draw in their stored order and before the children, so later ones cover earlier
    // ones. A component of another kind matches no cast and draws nothing.
    for (const auto& component : object.Components()) {
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            PaintImage(*image, object);
        } else if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
            PaintLabel(*label, object);
        } else if (const auto* world = dynamic_cast<const SpriteRenderer*>(component.get())) {
            PaintSpriteRenderer(*world, object);
        } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(component.get())) {
            PaintParticles(*emitter, object);
        }
    }
    for (const auto& child : object.Children())
        PaintObject(*child);
}

// Flips y after the canvas is mapped to the screen: in a window 800 pixels high, a screen y of 200
// becomes 600.
SDL_FPoint ScenePainter::ToPixels(Vec3 canvasPoint) const {
    const Vec2 screen = geometry_.CanvasToScreen({canvasPoint.x, canvasPoint.y});
    return {screen.x, geometry_.windowSize.y - screen.y};
}

void ScenePainter::PaintImage(const Image& image, const SceneObject& object) {
    // A material texture takes the place of the sprite. With neither set, PaintQuad gets null and
    // draws a plain rectangle in the image's colour.
    const auto& sprite = image.materialTexture ? image.materialTexture : image.sprite;
    PaintQuad(sprite, image.size, image.color, object);
}

// A world sprite shows at its own pixel size, one pixel to a canvas unit.
void ScenePainter::PaintSpriteRenderer(const SpriteRenderer& renderer, const SceneObject& object) {
    // Unlike an image, a world sprite without a picture draws nothing: its size comes from the
    // sprite.
    if (!renderer.sprite)
        return;
    const Vec2 size{static_cast<float>(renderer.sprite->width),
                    static_cast<float>(renderer.sprite->height)};
    PaintQuad(renderer.sprite, size, renderer.color, object);
}

void ScenePainter::PaintQuad(const std::shared_ptr<const Sprite>& sprite, Vec2 size, Color color,
                             const SceneObject& object) {
    if (color.a <= 0)
        return;
    // A null sprite means the white texture, but a sprite whose texture cannot be had is skipped
    // and does not turn into a white box.
    SDL_Texture* texture = sprite ? sprites_.Get(sprite) : white_.get();
    if (!texture)
        return;

    PaintTexture(texture, object.WorldPosition(), size, object.WorldScale(), object.WorldRotation(),
                 color);
}

void ScenePainter::PaintTexture(SDL_Texture* texture, Vec3 worldCentre, Vec2 size, Vec3 scale,
                                float worldRotation, Color color) {
    // The size is kept positive and the sign of the scale is left to FlipFor. A width of 100 at
    // scale.x -2 and a canvas scale of 1.5 gives 300 pixels, mirrored.
    const float w = std::fabs(size.x * scale.x) * scale_;
    const float h = std::fabs(size.y * scale.y) * scale_;
    if (w <= 0 || h <= 0)
        return;
    const SDL_FPoint centre = ToPixels(worldCentre);
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    Tint(texture, color);
    // The canvas turns counter-clockwise with y up; SDL turns clockwise with y down.
    SDL_RenderCopyExF(&renderer_, texture, nullptr, &dst, -worldRotation, nullptr, FlipFor(scale));
}

// Each particle is a square of its own size, colour and spin at its place in the emitter's space.
void ScenePainter::PaintParticles(const ParticleEmitter& emitter, const SceneObject& object) {
    // Fetched once for all the emitter's particles, which differ in tint, size and place but share
    // one picture.
    SDL_Texture* texture = emitter.sprite ? sprites_.Get(emitter.sprite) : white_.get();
    if (!texture)
        return;
    const Vec3 scale = object.WorldScale();
    const float rotation = object.WorldRotation();
    for (const Particle& particle : emitter.Particles()) {
        if (particle.color.a <= 0)
            continue;
        // The object's transform moves the particle's position, its scale stretches the particle's
        // size inside PaintTexture, and the two rotations add up.
        PaintTexture(texture, object.LocalToWorld(particle.position),
                     {particle.size, particle.size}, scale, rotation + particle.rotation,
                     particle.color);
    }
}

void ScenePainter::PaintLabel(const TextLabel& label, const SceneObject& object) {
    if (label.text.empty() || label.color.a <= 0 || label.fontSize <= 0)
        return;
    // Rendered at the canvas's pixel size so glyphs stay sharp; the object's own scale (often
    // animated) stretches the texture instead of rendering it anew.
    LabelKey key{label.text, std::max(1, static_cast<int>(std::lround(label.fontSize * scale_))),
                 FontFaceForText(label.text, language_), label.alignment,
                 static_cast<int>(std::lround(label.letterSpacing * scale_))};
    // The key holds what shapes the rendered glyphs, in output pixels; colour, rotation and object
    // scale stay out, so animating them reuses the texture. A font size of 24 at a canvas scale of
    // 1.5 asks for 36 pixels, and tiny sizes are raised to 1.
    const LabelTexture picture = labels_.Get(key);
    if (!picture.texture)
        return;

    const Vec3 scale = object.WorldScale();
    // The picture is already measured in output pixels, so scale_ is not applied again. The
    // label's box width is in canvas units and does need it.
    const float w = std::fabs(picture.width * scale.x), h = std::fabs(picture.height * scale.y);
    const float boxWidth = std::fabs(label.width * scale.x) * scale_;
    const SDL_FPoint anchor = ToPixels(object.WorldPosition());
    // With the anchor at 400, a text width of 100 and a box of 300, left is 350 when centred, 250
    // when left-aligned and 450 when right-aligned.
    float left = anchor.x - w / 2;
    if (label.alignment == TextAlign::Left)
        left = anchor.x - boxWidth / 2;
    if (label.alignment == TextAlign::Right)
        left = anchor.x + boxWidth / 2 - w;
    const SDL_FRect dst{left, anchor.y - h / 2, w, h};
    // SDL counts the pivot from the corner of dst. This one keeps the turn around the object's
    // position even when alignment shifts the text; in the left-aligned case it is 400 - 250 =
    // 150.
    const SDL_FPoint pivot{anchor.x - dst.x, anchor.y - dst.y};
    Tint(picture.texture, label.color);
    SDL_RenderCopyExF(&renderer_, picture.texture, nullptr, &dst, -object.WorldRotation(), &pivot,
                      FlipFor(scale));
}

}  // namespace engine::sdl
