/*
 * Turns text into coverage masks by rendering it twice: once at a fixed probe size to measure its
 * ink, then at the size that makes that ink fill the box. Fit and FitOutline share one path, which
 * looks in the cache first and renders only on a miss. The font's size and outline are mutable
 * state, so every use of the font after opening happens under the mutex.
 */
#include "tools/artgen/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {
namespace {

constexpr int kProbeSize = 96;

// Rendered glyph run as coverage plus the bounds of its inked pixels.
struct Run {
    // The ink bounds stay at zero when rendering fails, and end with max below min when no pixel
    // is inked. Render treats both as nothing to draw.
    int width = 0;
    int height = 0;
    std::vector<float> alpha;
    int inkX0 = 0, inkY0 = 0, inkX1 = 0, inkY1 = 0;  // exclusive max
};

// Leaves the font at this size and outline, so each call sets both again and the caller must hold
// the renderer's lock.
Run RenderRun(TTF_Font* font, int pointSize, int outline, const std::string& text) {
    Run run;
    TTF_SetFontSize(font, pointSize);
    TTF_SetFontOutline(font, outline);
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (raw == nullptr) {
        return run;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (rgba == nullptr) {
        return run;
    }
    run.width = rgba->w;
    run.height = rgba->h;
    run.alpha.resize(static_cast<size_t>(rgba->w) * rgba->h);
    run.inkX0 = rgba->w;
    run.inkY0 = rgba->h;
    const auto* bytes = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            // Rows are stepped by pitch because SDL may pad them. RGBA32 fixes the byte order, so
            // alpha is byte 3 on any platform.
            const float a = bytes[static_cast<size_t>(y) * rgba->pitch + x * 4 + 3] / 255.0f;
            run.alpha[static_cast<size_t>(y) * rgba->w + x] = a;
            // Fainter edge pixels are kept in the coverage but don't widen the bounds used for
            // sizing and centring.
            if (a > 0.1f) {
                run.inkX0 = std::min(run.inkX0, x);
                run.inkY0 = std::min(run.inkY0, y);
                run.inkX1 = std::max(run.inkX1, x + 1);
                run.inkY1 = std::max(run.inkY1, y + 1);
            }
        }
    }
    SDL_FreeSurface(rgba);
    return run;
}

}  // namespace

std::unique_ptr<TextRenderer> TextRenderer::Open(const std::string& path, int faceIndex,
                                                 std::string& error) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        error = std::string("TTF_Init failed: ") + TTF_GetError();
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), kProbeSize, faceIndex);
    if (font == nullptr) {
        error = "cannot open font " + path + " face " + std::to_string(faceIndex) + ": " +
                TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return std::unique_ptr<TextRenderer>(new TextRenderer(font));
}

TextRenderer::~TextRenderer() {
    TTF_CloseFont(font_);
}

Mask TextRenderer::Fit(std::string_view utf8, Rect box, int width, int height) const {
    return FitOutline(utf8, box, width, height, 0);
}

Mask TextRenderer::FitOutline(std::string_view utf8, Rect box, int width, int height,
                              int outline) const {
    // Held through Render as well, since that changes the font's size and outline. Render must not
    // lock again: the mutex is not recursive.
    const std::lock_guard lock(mutex_);
    std::string key(utf8);
    // Everything that affects the pixels belongs in the key; a new parameter left out would return
    // another request's mask.
    for (float v : {box.x, box.y, box.w, box.h, float(width), float(height), float(outline)}) {
        key += '|' + std::to_string(v);
    }
    if (auto found = cache_.find(key); found != cache_.end()) {
        return found->second;
    }
    Mask mask = Render(std::string(utf8), box, width, height, outline);
    cache_.emplace(std::move(key), mask);
    return mask;
}

Mask TextRenderer::Render(const std::string& text, Rect box, int width, int height,
                          int outline) const {
    Mask mask(width, height);
    // Probed without the outline, so a stroked mask gets the same point size as the plain one and
    // lines up behind it. The stroke may therefore reach past the box.
    const Run probe = RenderRun(font_, kProbeSize, 0, text);
    if (probe.inkX1 <= probe.inkX0) {
        return mask;
    }
    // The tighter side decides: probe ink of 48 x 64 in a 96 x 96 box gives min(2, 1.5) = 1.5, so
    // size 144.
    const float scale =
        std::min(box.w / (probe.inkX1 - probe.inkX0), box.h / (probe.inkY1 - probe.inkY0));
    const int size = std::max(4, static_cast<int>(std::floor(kProbeSize * scale)));
    const Run run = RenderRun(font_, size, outline, text);
    if (run.inkX1 <= run.inkX0) {
        return mask;
    }
    const Vec2 centre = box.Centre();
    // Shifts the middle of the ink, not of the surface, onto the box centre: ink from 10 to 50 and
    // a centre at 100 give an offset of 70, so the ink lands on 80 to 120.
    const int ox = static_cast<int>(std::lround(centre.x - (run.inkX0 + run.inkX1) / 2.0f));
    const int oy = static_cast<int>(std::lround(centre.y - (run.inkY0 + run.inkY1) / 2.0f));
    for (int y = 0; y < run.height; ++y) {
        for (int x = 0; x < run.width; ++x) {
            const int tx = x + ox;
            const int ty = y + oy;
            if (tx >= 0 && ty >= 0 && tx < width && ty < height) {
                mask.At(tx, ty) = run.alpha[static_cast<size_t>(y) * run.width + x];
            }
        }
    }
    return mask;
}

bool TextRenderer::Covers(std::string_view utf8) const {
    const std::lock_guard lock(mutex_);
    // Decode UTF-8 by hand: SDL_ttf asks about one code point at a time.
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // Keeps the lead byte's payload bits: 5, 4 or 3 for one, two or three continuation bytes.
        // E2 82 AC goes 0x2, 0x82, 0x20AC.
        uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        if (TTF_GlyphIsProvided32(font_, cp) == 0) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

}  // namespace artgen
