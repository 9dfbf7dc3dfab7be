#pragma once

#include <GLES2/gl2.h>

#include <map>
#include <memory>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/render/draw_list.h"

namespace engine::web {

// A texture ready to draw: its GL name and size in pixels.
struct GlTexture {
    GLuint name = 0;
    int width = 0;
    int height = 0;
};

// A sprite whose filePath starts with this names a picture the page holds (a screen capture,
// web_library.js tx_capture) rather than a file.
inline constexpr std::string_view kPagePicturePrefix = "page:";

// Textures of sprites: packaged PNGs are fetched and decoded by the browser when first drawn
// (so each skin's art loads when the skin is first shown); run-time pictures are uploaded from
// their pixels, or from the page's picture of that name. A sprite draws nothing until its
// picture is in. Textures of sprites that are gone are freed.
class SpriteTextures {
  public:
    SpriteTextures() = default;
    ~SpriteTextures() { Clear(); }
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The texture when its picture is in, else a texture of name 0.
    GlTexture Get(const std::shared_ptr<const Sprite>& sprite);
    // Pictures asked for and still on their way.
    int Loading() const { return loading_; }
    void DropUnused();
    // Deletes every texture (a lost context has lost them anyway); they load again on demand.
    void Clear();

  private:
    struct FileTexture {
        GLuint name = 0;
        int state = 0;  // 0 loading, 1 ready, -1 failed
        int width = 0, height = 0;
    };
    struct PixelTexture {
        std::weak_ptr<const Sprite> sprite;
        GLuint name = 0;
        int state = 1;  // of a page picture's load: 0 loading, 1 ready, -1 failed
    };

    FileTexture& FromFile(const Sprite& sprite);
    GlTexture FromPage(const std::shared_ptr<const Sprite>& sprite);

    std::map<std::string, FileTexture> files_;
    std::unordered_map<const Sprite*, PixelTexture> pixels_;
    int loading_ = 0;
};

// Textures of text pictures, drawn by the browser's canvas 2D at their pixel size; each is
// made once and kept while in use. A frame makes new ones for a few milliseconds at most, so a
// panel full of new labels (the store) opens over a few frames instead of in one long task;
// labels past the budget are drawn from the next frame on.
class TextTextures {
  public:
    TextTextures() = default;
    ~TextTextures() { Clear(); }
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // Starts a frame's budget.
    void BeginFrame();
    // `key` in pixels of the output (size and spacing already scaled); a texture of name 0 for
    // one put off to a later frame.
    GlTexture Get(const render::TextKey& key);
    // Text pictures this frame put off.
    int Deferred() const { return deferred_; }
    // Frees what was not used in the last frames; `frame` counts the frames drawn.
    void DropUnused(long frame);
    void Clear();
    size_t CachedCount() const { return cache_.size(); }

  private:
    struct Entry {
        GlTexture texture;
        long lastUsed = 0;
    };
    // By hand: the browser build's std::string has no three-way comparison.
    struct KeyLess {
        bool operator()(const render::TextKey& a, const render::TextKey& b) const {
            return std::tie(a.text, a.face, a.fontSize, a.letterSpacing, a.alignment) <
                   std::tie(b.text, b.face, b.fontSize, b.letterSpacing, b.alignment);
        }
    };
    std::map<render::TextKey, Entry, KeyLess> cache_;
    long frame_ = 0;
    double frameStartMs_ = 0;
    int deferred_ = 0;
};

// The CSS font families for a face: the desktop's font first, then each system's own CJK
// font, then the other scripts' fonts as fallbacks.
const char* FontStack(render::FontFace face);

}  // namespace engine::web
