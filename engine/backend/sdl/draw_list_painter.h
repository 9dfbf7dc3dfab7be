#pragma once

#include <SDL.h>

#include <string>

#include "engine/backend/sdl/label_textures.h"
#include "engine/backend/sdl/paint_trace.h"
#include "engine/backend/sdl/sprite_textures.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"

namespace engine::sdl {

// A transform as SDL draws it: an upright rectangle of `size` (canvas units) mirrored by `flip`,
// then turned clockwise by `degrees` about its centre.
struct Placement {
    Vec2 size;
    double degrees = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
};

// Rasterises draw lists onto the renderer's output: the canvas scaled uniformly to fit and
// centred, the letterbox around it in `letterbox`, nothing drawn outside the canvas. The list's
// y points up, the renderer's down.
class DrawListPainter {
  public:
    DrawListPainter(SDL_Renderer& renderer, std::string fontPath, Color letterbox);

    // Draws one frame for the given output size (in pixels).
    void Paint(const render::DrawList& list, const ScreenGeometry& geometry);
    // The canvas area of the last frame, in output pixels (y down).
    SDL_Rect CanvasRect() const { return canvasRect_; }

    // Notes every SDL call of the following frames there (none: stop).
    void SetTrace(PaintTrace* trace) { trace_ = trace; }

    const SpriteTextures& Sprites() const { return sprites_; }
    const LabelTextures& Labels() const { return labels_; }

  private:
    void PaintQuad(const render::QuadItem& quad);
    void PaintSolid(const render::SolidItem& solid);
    void PaintText(const render::TextItem& text);
    void SetClip(const render::ClipItem& clip);
    void ClipTo(const SDL_Rect* area);
    void Copy(SDL_Texture* texture, const std::string* traceName, const SDL_FRect& dst,
              double degrees, const SDL_FPoint* pivot, SDL_RendererFlip flip, Color tint,
              SDL_BlendMode blend);
    void CopyTurned(SDL_Texture* texture, const std::string& traceName,
                    const render::Transform& transform, const Placement& p, Color tint);
    SDL_Rect UprightPixels(Vec2 centre, Vec2 size) const;
    SDL_FPoint ToPixels(Vec2 canvasPoint) const;

    SDL_Renderer& renderer_;
    Color letterbox_;
    SpriteTextures sprites_;
    LabelTextures labels_;
    TexturePtr white_;  // turned plain rectangles are this 1x1 texture, tinted and stretched
    ScreenGeometry geometry_;
    float scale_ = 1;
    SDL_Rect canvasRect_{};
    bool clippedAway_ = false;  // the clip holds no pixel: items draw nothing
    long frame_ = 0;
    PaintTrace* trace_ = nullptr;
};

}  // namespace engine::sdl
