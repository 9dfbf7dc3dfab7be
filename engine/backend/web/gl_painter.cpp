/*
 * Draws a frame's draw list with WebGL as textured quads, keeping the list's order. Init builds
 * the shader program, the shared index buffer and a white pixel, and has to succeed before Paint
 * can draw more than the letterbox colour. Paint turns pictures, solids and texts into quads
 * through AddQuad, which queues vertices and groups neighbours of equal state into batches; Flush
 * uploads the vertices and issues one draw call per batch. The geometry, scale and canvas
 * rectangle stored at the start of Paint are shared by these steps.
 */
#include "engine/backend/web/gl_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine::web {
namespace {

// Quads per upload: four vertices each, indexed with 16-bit indices.
constexpr int kMaxQuads = 16384;

// Positions arrive already in clip space, worked out by ToNdc, so no matrix is needed and a batch
// can mix quads of different transforms.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_tint;
varying vec2 v_uv;
varying vec4 v_tint;
void main() {
    v_uv = a_uv;
    v_tint = a_tint;
    gl_Position = vec4(a_position, 0.0, 1.0);
})";

const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_tint;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_tint;
})";

// Returns 0 on failure, after deleting the shader; Init takes 0 as its sign to stop.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char message[512] = {};
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        log::Error(std::string("WebGL: a shader did not compile: ") + message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Clamped first, so a tint of 1.2 becomes 255 instead of wrapping around in the byte; 0.5 becomes
// 128.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

bool SameRect(const CanvasRect& a, const CanvasRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

// Centres the scaled canvas in the window, in buffer pixels with y down. A 400x800 canvas at scale
// 2 in a 1000x1600 window gives x 100, y 0 and 800x1600.
CanvasRect FitCanvas(const ScreenGeometry& geometry) {
    const float scale = geometry.Scale();
    const float w = geometry.canvasSize.x * scale, h = geometry.canvasSize.y * scale;
    return {static_cast<int>(std::lround((geometry.windowSize.x - w) / 2)),
            static_cast<int>(std::lround((geometry.windowSize.y - h) / 2)),
            static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

GlPainter::GlPainter() = default;

// GL ignores deletes of name 0, so this does nothing to the names Forget has zeroed.
GlPainter::~GlPainter() {
    glDeleteProgram(program_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteTextures(1, &white_);
}

// Zeroes the names without deleting the GL objects. With program_ at 0, Paint clears the window
// and stops until Init has run again.
void GlPainter::Forget() {
    sprites_.Clear();
    texts_.Clear();
    program_ = vertexBuffer_ = indexBuffer_ = white_ = 0;
}

bool GlPainter::Init() {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex == 0 || fragment == 0)
        return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Attribute locations take effect at linking, so they are bound before it. Flush refers to the
    // attributes by these same numbers.
    glBindAttribLocation(program_, 0, "a_position");
    glBindAttribLocation(program_, 1, "a_uv");
    glBindAttribLocation(program_, 2, "a_tint");
    glLinkProgram(program_);
    // A shader marked for deletion lives on while it is attached to the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        log::Error("WebGL: the drawing shader did not link");
        return false;
    }
    samplerLocation_ = glGetUniformLocation(program_, "u_texture");

    std::vector<uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        // The last quad's highest index is 16383 * 4 + 3 = 65535, the largest a 16-bit index
        // holds, so kMaxQuads cannot grow without wider indices.
        const auto base = static_cast<uint16_t>(q * 4);
        // Two triangles sharing the diagonal between corners 1 and 2, in the corner order AddQuad
        // writes. Quad 1 gets 4, 5, 6, 6, 5, 7.
        for (const int corner : {0, 1, 2, 2, 1, 3})
            indices.push_back(static_cast<uint16_t>(base + corner));
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);

    // Solid rectangles are this white pixel, tinted.
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, which this texture lacks; without this line it
    // would sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// Goes from canvas units (origin in the centre, y up) through buffer pixels (y down) to clip space
// (-1 to 1, y up). With the 400x800 canvas at scale 2 placed at x 100 in a 1000x1600 window, the
// canvas origin lands on pixel 500, 800 and so on 0, 0.
GlPainter::Ndc GlPainter::ToNdc(Vec2 p) const {
    const float px = canvas_.x + (p.x + geometry_.canvasSize.x / 2) * scale_;
    const float py = canvas_.y + (geometry_.canvasSize.y / 2 - p.y) * scale_;
    return {px / geometry_.windowSize.x * 2 - 1, 1 - py / geometry_.windowSize.y * 2};
}

void GlPainter::Paint(const render::DrawList& list, const ScreenGeometry& geometry,
                      Color letterbox) {
    texts_.BeginFrame();
    geometry_ = geometry;
    scale_ = geometry.Scale();
    canvas_ = FitCanvas(geometry);
    drawCalls_ = 0;
    const auto bufferWidth = static_cast<GLsizei>(geometry.windowSize.x);
    const auto bufferHeight = static_cast<GLsizei>(geometry.windowSize.y);
    glViewport(0, 0, bufferWidth, bufferHeight);
    // glClear obeys the scissor, which Flush leaves enabled; without this the letterbox would keep
    // old pixels.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(letterbox.r, letterbox.g, letterbox.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (program_ == 0)
        return;

    glUseProgram(program_);
    glUniform1i(samplerLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A clip left open at the end of the previous list must not reach into this frame.
    clipped_ = false;
    for (const render::DrawItem& item : list.order) {
        switch (item.kind) {
            case render::DrawItem::Kind::Quad: {
                const render::QuadItem& quad = list.quads[item.index];
                if (!quad.sprite || quad.tint.a <= 0)
                    break;
                const GlTexture texture = sprites_.Get(quad.sprite);
                if (texture.name == 0)
                    break;
                // An empty source rectangle stands for the whole picture.
                render::SourceRect source = quad.source;
                if (source.width <= 0 || source.height <= 0)
                    source = {0, 0, texture.width, texture.height};
                // Pixels to texture coordinates: x 32 in a picture 128 wide is 0.25.
                const float w = static_cast<float>(texture.width);
                const float h = static_cast<float>(texture.height);
                AddQuad(texture.name, quad.blend == render::Blend::Alpha, quad.transform,
                        source.x / w, source.y / h, (source.x + source.width) / w,
                        (source.y + source.height) / h, quad.tint);
                break;
            }
            case render::DrawItem::Kind::Solid: {
                const render::SolidItem& solid = list.solids[item.index];
                if (solid.color.a > 0) {
                    AddQuad(white_, solid.blend == render::Blend::Alpha, solid.transform, 0, 0, 1,
                            1, solid.color);
                }
                break;
            }
            case render::DrawItem::Kind::Text:
                AddText(list.texts[item.index]);
                break;
            case render::DrawItem::Kind::Clip: {
                const render::ClipItem& clip = list.clips[item.index];
                // Nothing needs flushing here, because batches store their own copy of the clip.
                clipped_ = clip.enabled;
                if (clip.enabled) {
                    // Canvas rectangle (y up) to buffer pixels (y down).
                    const Ndc a = ToNdc(clip.min), b = ToNdc(clip.max);
                    const float W = geometry_.windowSize.x, H = geometry_.windowSize.y;
                    const int x0 = static_cast<int>(std::lround((a.x + 1) / 2 * W));
                    const int x1 = static_cast<int>(std::lround((b.x + 1) / 2 * W));
                    // The top edge comes from the clip's max corner, since y changes direction.
                    const int y0 = static_cast<int>(std::lround((1 - b.y) / 2 * H));
                    const int y1 = static_cast<int>(std::lround((1 - a.y) / 2 * H));
                    clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
                }
                break;
            }
        }
    }
    // Batches hold bare texture names, so they are drawn before the caches drop unused entries.
    Flush();
    ++frame_;
    sprites_.DropUnused();
    texts_.DropUnused(frame_);
}

void GlPainter::AddText(const render::TextItem& text) {
    if (text.key.text.empty() || text.color.a <= 0 || text.key.fontSize <= 0)
        return;
    // Drawn at the output's pixel size so glyphs stay sharp; the transform stretches it.
    render::TextKey key = text.key;
    // At least 1, so a tiny scale cannot ask for a font of size 0. Size 20 at scale 1.5 is made at
    // 30.
    key.fontSize = std::max(1, static_cast<int>(std::lround(text.key.fontSize * scale_)));
    key.letterSpacing = std::round(text.key.letterSpacing * scale_);
    const GlTexture texture = texts_.Get(key);
    if (texture.name == 0)
        return;
    // The picture's size in canvas units, placed in the label's box around the anchor.
    const float w = texture.width / scale_, h = texture.height / scale_;
    // Centred by default. In a box 200 wide, a picture 80 wide starts at -40 centred, -100
    // left-aligned and 20 right-aligned.
    float left = -w / 2;
    if (key.alignment == TextAlign::Left)
        left = -text.boxWidth / 2;
    if (key.alignment == TextAlign::Right)
        left = text.boxWidth / 2 - w;
    const render::Transform& t = text.transform;
    // AddQuad places quads by their centre, so the offset moves to the picture's middle and then
    // along the label's own x axis, which keeps rotated labels aligned.
    const float cx = left + w / 2;
    render::Transform corners;
    corners.origin = {t.origin.x + t.axisX.x * cx, t.origin.y + t.axisX.y * cx};
    corners.axisX = {t.axisX.x * w, t.axisX.y * w};
    corners.axisY = {t.axisY.x * h, t.axisY.y * h};
    AddQuad(texture.name, true, corners, 0, 0, 1, 1, text.color);
}

// The corners of the transformed unit square; v runs down the picture, canvas y up.
void GlPainter::AddQuad(GLuint texture, bool blend, const render::Transform& t, float u0, float v0,
                        float u1, float v1, Color tint) {
    // Checked before the batch is chosen, because Flush empties the batch list as well as the
    // vertices.
    if (static_cast<int>(vertices_.size()) / 4 >= kMaxQuads)
        Flush();
    // Only the latest batch can be extended: joining an earlier one would draw this quad beneath
    // items that come before it in the list.
    const bool sameState = !batches_.empty() && batches_.back().texture == texture &&
                           batches_.back().blend == blend && batches_.back().clipped == clipped_ &&
                           (!clipped_ || SameRect(batches_.back().clip, clip_));
    if (!sameState) {
        batches_.push_back(
            {texture, blend, clipped_, clip_, static_cast<int>(vertices_.size()) / 4, 0});
    }
    ++batches_.back().quads;
    const uint8_t r = ToByte(tint.r), g = ToByte(tint.g), b = ToByte(tint.b), a = ToByte(tint.a);
    const auto corner = [&](float u, float v, float tu, float tv) {
        const Vec2 p{t.origin.x + t.axisX.x * u + t.axisY.x * v,
                     t.origin.y + t.axisX.y * u + t.axisY.y * v};
        const Ndc n = ToNdc(p);
        vertices_.push_back({n.x, n.y, tu, tv, r, g, b, a});
    };
    corner(-0.5f, 0.5f, u0, v0);   // top left
    corner(0.5f, 0.5f, u1, v0);    // top right
    corner(-0.5f, -0.5f, u0, v1);  // bottom left
    corner(0.5f, -0.5f, u1, v1);   // bottom right
}

void GlPainter::Flush() {
    if (batches_.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Replaces the whole buffer, so quad numbers in the batches count from 0 after each flush.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // These calls record the array buffer bound at that moment, hence the bind above.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // Normalized: byte 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    const auto bufferHeight = static_cast<int>(geometry_.windowSize.y);
    for (const Batch& batch : batches_) {
        // Nothing is drawn into the letterbox; a clip narrows that further.
        CanvasRect area = canvas_;
        if (batch.clipped) {
            const int x0 = std::max(area.x, batch.clip.x), y0 = std::max(area.y, batch.clip.y);
            const int x1 = std::min(area.x + area.width, batch.clip.x + batch.clip.width);
            const int y1 = std::min(area.y + area.height, batch.clip.y + batch.clip.height);
            // A clip wholly outside the canvas gives size 0, which draws nothing; glScissor
            // rejects negative sizes.
            area = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        glEnable(GL_SCISSOR_TEST);
        // GL measures the scissor from the bottom. In a buffer 1600 high, an area at y 100 and 200
        // high starts at 1300.
        glScissor(area.x, bufferHeight - area.y - area.height, area.width, area.height);
        if (batch.blend)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        // The offset is in bytes: six 2-byte indices make 12 per quad, so a batch starting at quad
        // 3 begins at byte 36.
        glDrawElements(GL_TRIANGLES, batch.quads * 6, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(batch.firstQuad) * 12));
        ++drawCalls_;
    }
    vertices_.clear();
    batches_.clear();
}

}  // namespace engine::web
