#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/backend/sdl/font_face.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/scene/text_label.h"

namespace engine::sdl {

// What a label's picture depends on. Colour and alpha are not part of it: the picture is white
// and tinted when drawn.
struct LabelKey {
    std::string text;
    int pixelSize = 0;
    FontFace face = FontFace::SimplifiedChinese;
    TextAlign alignment = TextAlign::Center;
    int letterSpacing = 0;  // pixels
    friend auto operator<=>(const LabelKey&, const LabelKey&) = default;
};

// A label's lines rendered into one white texture, each line aligned within the widest one.
struct LabelTexture {
    SDL_Texture* texture = nullptr;  // null for text that draws nothing
    int width = 0;
    int height = 0;
};

// Renders label texts with SDL_ttf and keeps the results: a label whose text, size, face,
// alignment and spacing stay the same is drawn from the same texture every frame. Textures not
// used for a while are freed; one font per face stays open for the run (reopening one costs
// milliseconds) and takes each label's size.
class LabelTextures {
  public:
    LabelTextures(SDL_Renderer& renderer, std::string fontPath);
    ~LabelTextures();
    LabelTextures(const LabelTextures&) = delete;
    LabelTextures& operator=(const LabelTextures&) = delete;

    LabelTexture Get(const LabelKey& key);
    // Frees what was not used in the last frames; `frame` counts the frames drawn.
    void DropUnused(long frame);

    const std::string& FontPath() const { return fontPath_; }
    int TexturesCreated() const { return created_; }
    size_t CachedCount() const { return labels_.size(); }

  private:
    struct CachedLabel {
        TexturePtr texture;
        int width = 0, height = 0;
        long lastUsed = 0;
    };

    TTF_Font* Font(FontFace face, int pixelSize);
    CachedLabel Render(const LabelKey& key);

    SDL_Renderer& renderer_;
    std::string fontPath_;
    bool ttfReady_ = false;
    bool fontErrorLogged_ = false;
    long frame_ = 0;
    std::map<LabelKey, CachedLabel> labels_;
    struct OpenFont {
        FontPtr font;  // null when it cannot be opened
        int pixelSize = 0;
    };
    std::map<FontFace, OpenFont> fonts_;
    int created_ = 0;
};

}  // namespace engine::sdl
