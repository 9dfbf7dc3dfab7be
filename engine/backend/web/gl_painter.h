#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "engine/backend/web/gl_textures.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"

namespace engine::web {

// The canvas area inside the drawing buffer, in buffer pixels from the top-left.
struct CanvasRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The canvas letterboxed into a buffer exactly as ScreenGeometry maps the pointer.
CanvasRect FitCanvas(const ScreenGeometry& geometry);

// Rasterises draw lists with WebGL 1: one shader that multiplies the texture by the item's
// tint, quads batched into as few draws as texture, blending and clip changes allow, opaque
// items drawn without blending, clips as scissor rectangles. Everything outside the canvas is
// the letterbox colour.
class GlPainter {
  public:
    GlPainter();
    ~GlPainter();
    GlPainter(const GlPainter&) = delete;
    GlPainter& operator=(const GlPainter&) = delete;

    // Makes the shader and buffers; false, with a logged error, when WebGL refused.
    bool Init();
    // The context was lost: every GL object is gone. Init again once it is restored; textures
    // then load again as they are drawn.
    void Forget();

    void Paint(const render::DrawList& list, const ScreenGeometry& geometry, Color letterbox);
    const CanvasRect& Canvas() const { return canvas_; }
    // Pictures of the last frame still loading (the frame showed without them).
    // Pictures still on their way, and labels put off to the next frame.
    int LoadingPictures() const { return sprites_.Loading() + texts_.Deferred(); }
    size_t CachedTexts() const { return texts_.CachedCount(); }
    int DrawCalls() const { return drawCalls_; }

  private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    struct Batch {
        GLuint texture = 0;
        bool blend = true;
        bool clipped = false;
        CanvasRect clip;
        int firstQuad = 0;
        int quads = 0;
    };

    void AddQuad(GLuint texture, bool blend, const render::Transform& corners, float u0, float v0,
                 float u1, float v1, Color tint);
    void AddText(const render::TextItem& text);
    void Flush();
    struct Ndc {
        float x, y;
    };
    Ndc ToNdc(Vec2 canvasPoint) const;

    SpriteTextures sprites_;
    TextTextures texts_;
    GLuint program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
    GLint samplerLocation_ = -1;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    ScreenGeometry geometry_;
    CanvasRect canvas_;
    float scale_ = 1;
    bool clipped_ = false;
    CanvasRect clip_;
    long frame_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine::web
