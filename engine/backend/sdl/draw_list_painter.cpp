#include "engine/backend/sdl/draw_list_painter.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

using render::DrawItem;
using render::Transform;

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

SDL_BlendMode BlendMode(render::Blend blend) {
    return blend == render::Blend::Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

const std::string kWhiteName = "white";

TexturePtr MakeWhiteTexture(SDL_Renderer& renderer) {
    TexturePtr texture(
        SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1));
    if (texture) {
        const Uint32 white = 0xFFFFFFFF;
        SDL_UpdateTexture(texture.get(), nullptr, &white, 4);
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    return texture;
}

// A mirrored transform is drawn flipped horizontally. Angles within a thousandth of a degree of
// a right angle are snapped to it, so the upright, common case takes SDL's exact paths.
Placement Decompose(const Transform& t) {
    Placement p;
    p.size = {std::hypot(t.axisX.x, t.axisX.y), std::hypot(t.axisY.x, t.axisY.y)};
    const double det = double{t.axisX.x} * t.axisY.y - double{t.axisX.y} * t.axisY.x;
    double ux = t.axisX.x, uy = t.axisX.y;
    if (det < 0) {
        p.flip = SDL_FLIP_HORIZONTAL;
        ux = -ux;
        uy = -uy;
    }
    double degrees = std::atan2(uy, ux) * 180.0 / 3.14159265358979323846;
    const double rightAngles = std::round(degrees / 90.0) * 90.0;
    if (std::fabs(degrees - rightAngles) < 1e-3)
        degrees = rightAngles;
    // The canvas turns counter-clockwise with y up; SDL turns clockwise with y down.
    p.degrees = degrees == 0 ? 0 : -degrees;
    return p;
}

}  // namespace

DrawListPainter::DrawListPainter(SDL_Renderer& renderer, std::string fontPath, Color letterbox)
    : renderer_(renderer),
      letterbox_(letterbox),
      sprites_(renderer),
      labels_(renderer, std::move(fontPath)),
      white_(MakeWhiteTexture(renderer)) {}

void DrawListPainter::Paint(const render::DrawList& list, const ScreenGeometry& geometry) {
    geometry_ = geometry;
    geometry_.canvasSize = list.canvasSize;
    scale_ = geometry_.Scale();
    const float w = list.canvasSize.x * scale_, h = list.canvasSize.y * scale_;
    canvasRect_ = {static_cast<int>(std::lround((geometry.windowSize.x - w) / 2)),
                   static_cast<int>(std::lround((geometry.windowSize.y - h) / 2)),
                   static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
    if (trace_)
        trace_->Frame();

    ClipTo(nullptr);
    // The letterbox, unless the canvas fills the output and the list covers it all at once.
    const bool canvasFillsOutput =
        canvasRect_.x <= 0 && canvasRect_.y <= 0 &&
        canvasRect_.x + canvasRect_.w >= static_cast<int>(geometry.windowSize.x) &&
        canvasRect_.y + canvasRect_.h >= static_cast<int>(geometry.windowSize.y);
    if (!canvasFillsOutput || !render::StartsWithCanvasCover(list)) {
        const SDL_Color c = ToSdl(letterbox_);
        SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(&renderer_);
        if (trace_)
            trace_->Clear(c);
    }

    sprites_.Prefetch(list.quads);

    // Nothing spills into the letterbox.
    ClipTo(&canvasRect_);
    clippedAway_ = false;
    for (const DrawItem& item : list.order) {
        if (clippedAway_ && item.kind != DrawItem::Kind::Clip)
            continue;
        switch (item.kind) {
            case DrawItem::Kind::Quad:
                PaintQuad(list.quads[item.index]);
                break;
            case DrawItem::Kind::Solid:
                PaintSolid(list.solids[item.index]);
                break;
            case DrawItem::Kind::Text:
                PaintText(list.texts[item.index]);
                break;
            case DrawItem::Kind::Clip:
                SetClip(list.clips[item.index]);
                break;
        }
    }
    ClipTo(nullptr);

    ++frame_;
    sprites_.DropUnused(frame_);
    labels_.DropUnused(frame_);
}

SDL_FPoint DrawListPainter::ToPixels(Vec2 canvasPoint) const {
    const Vec2 screen = geometry_.CanvasToScreen(canvasPoint);
    return {screen.x, geometry_.windowSize.y - screen.y};
}

void DrawListPainter::ClipTo(const SDL_Rect* area) {
    SDL_RenderSetClipRect(&renderer_, area);
    if (trace_)
        trace_->Clip(area);
}

// The one way textures reach the output: tinted, blended as asked, scaled to `dst`, turned.
void DrawListPainter::Copy(SDL_Texture* texture, const std::string* traceName, const SDL_FRect& dst,
                           double degrees, const SDL_FPoint* pivot, SDL_RendererFlip flip,
                           Color tint, SDL_BlendMode blend) {
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_RenderCopyExF(&renderer_, texture, nullptr, &dst, degrees, pivot, flip);
    if (trace_ && traceName)
        trace_->Copy(trace_->Texture(*traceName), dst, degrees, pivot, flip, c, blend);
}

// Upright sprites are copied one to one from a texture scaled once to their drawn size, opaque
// ones without blending; turned ones are scaled and turned by SDL as they are drawn.
void DrawListPainter::PaintQuad(const render::QuadItem& quad) {
    const Placement p = Decompose(quad.transform);
    if (p.degrees == 0) {
        const SDL_Rect dst = UprightPixels(quad.transform.origin, p.size);
        SDL_Texture* texture = sprites_.GetSized(quad.sprite, dst.w, dst.h);
        if (texture == nullptr)
            return;
        const std::string name = trace_ ? SpriteTextureName(*quad.sprite, dst.w, dst.h) : "";
        const SDL_FRect exact{static_cast<float>(dst.x), static_cast<float>(dst.y),
                              static_cast<float>(dst.w), static_cast<float>(dst.h)};
        Copy(texture, &name, exact, 0, nullptr, p.flip, quad.tint, BlendMode(quad.blend));
        return;
    }
    if (SDL_Texture* texture = sprites_.Get(quad.sprite)) {
        const std::string name =
            trace_ ? SpriteTextureName(*quad.sprite, quad.sprite->width, quad.sprite->height) : "";
        CopyTurned(texture, name, quad.transform, p, quad.tint);
    }
}

// Upright rectangles are filled; turned ones are the white texture, tinted, scaled and turned.
void DrawListPainter::PaintSolid(const render::SolidItem& solid) {
    const Placement p = Decompose(solid.transform);
    if (p.degrees == 0) {
        const SDL_Rect dst = UprightPixels(solid.transform.origin, p.size);
        if (dst.w <= 0 || dst.h <= 0)
            return;
        const SDL_Color c = ToSdl(solid.color);
        const SDL_BlendMode blend = BlendMode(solid.blend);
        SDL_SetRenderDrawColor(&renderer_, c.r, c.g, c.b, c.a);
        SDL_SetRenderDrawBlendMode(&renderer_, blend);
        SDL_RenderFillRect(&renderer_, &dst);
        if (trace_)
            trace_->Fill(dst, c, blend);
        return;
    }
    if (white_)
        CopyTurned(white_.get(), kWhiteName, solid.transform, p, solid.color);
}

// A rectangle of `size` canvas units centred on `centre`, in whole output pixels.
SDL_Rect DrawListPainter::UprightPixels(Vec2 centre, Vec2 size) const {
    const SDL_FPoint c = ToPixels(centre);
    const int w = static_cast<int>(std::lround(size.x * scale_));
    const int h = static_cast<int>(std::lround(size.y * scale_));
    return {static_cast<int>(std::lround(c.x - w / 2.0f)),
            static_cast<int>(std::lround(c.y - h / 2.0f)), w, h};
}

void DrawListPainter::CopyTurned(SDL_Texture* texture, const std::string& traceName,
                                 const Transform& transform, const Placement& p, Color tint) {
    const float w = p.size.x * scale_, h = p.size.y * scale_;
    if (w <= 0 || h <= 0)
        return;
    const SDL_FPoint centre = ToPixels(transform.origin);
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    Copy(texture, &traceName, dst, p.degrees, nullptr, p.flip, tint, SDL_BLENDMODE_BLEND);
}

// Rendered at the canvas's pixel size so glyphs stay sharp; the item's axes (often an animated
// scale) stretch the texture instead of rendering it anew.
void DrawListPainter::PaintText(const render::TextItem& text) {
    const LabelKey key{text.key.text,
                       std::max(1, static_cast<int>(std::lround(text.key.fontSize * scale_))),
                       text.key.face, text.key.alignment,
                       static_cast<int>(std::lround(text.key.letterSpacing * scale_))};
    const LabelTexture picture = labels_.Get(key);
    if (!picture.texture)
        return;

    const Placement p = Decompose(text.transform);
    const float w = picture.width * p.size.x, h = picture.height * p.size.y;
    const float boxWidth = text.boxWidth * p.size.x * scale_;
    const SDL_FPoint anchor = ToPixels(text.transform.origin);
    float left = anchor.x - w / 2;
    if (text.key.alignment == TextAlign::Left)
        left = anchor.x - boxWidth / 2;
    if (text.key.alignment == TextAlign::Right)
        left = anchor.x + boxWidth / 2 - w;
    const SDL_FRect dst{left, anchor.y - h / 2, w, h};
    const SDL_FPoint pivot{anchor.x - dst.x, anchor.y - dst.y};
    const std::string name = trace_ ? TextTextureName(key.pixelSize, key.face, key.alignment,
                                                      key.letterSpacing, key.text)
                                    : "";
    Copy(picture.texture, &name, dst, p.degrees, &pivot, p.flip, text.color, SDL_BLENDMODE_BLEND);
}

// A clip is kept inside the canvas. SDL takes an empty clip rectangle as no clip at all, so an
// empty clip is kept here instead.
void DrawListPainter::SetClip(const render::ClipItem& clip) {
    clippedAway_ = false;
    if (!clip.enabled) {
        ClipTo(&canvasRect_);
        return;
    }
    const SDL_FPoint a = ToPixels(clip.min), b = ToPixels(clip.max);
    const SDL_Rect wanted{static_cast<int>(std::lround(std::min(a.x, b.x))),
                          static_cast<int>(std::lround(std::min(a.y, b.y))),
                          static_cast<int>(std::lround(std::fabs(b.x - a.x))),
                          static_cast<int>(std::lround(std::fabs(b.y - a.y)))};
    SDL_Rect area{};
    if (SDL_IntersectRect(&wanted, &canvasRect_, &area))
        ClipTo(&area);
    else
        clippedAway_ = true;
}

}  // namespace engine::sdl
