/*
 * Turns label texts into cached white textures. Get looks a key up and, on a miss, has Render
 * split the text into lines, render each as pieces, blend them into one surface and upload it. Get
 * stamps entries with the frame number that DropUnused last set, and DropUnused frees those whose
 * stamp is too old. Failed renders are cached too, with a null texture, so they are not retried
 * every frame.
 */
#include "engine/backend/sdl/label_textures.h"

#include <algorithm>
#include <vector>

#include "engine/base/log.h"

namespace engine::sdl {
namespace {

// Frames a label texture may go unused before it is freed (about four seconds at 30 fps).
constexpr long kKeepUnusedFrames = 120;

// A rendered piece of a line and where it starts.
struct Piece {
    SurfacePtr surface;
    int x = 0;
};

// Empty lines are kept so they still take up a row: "a\n\nb" gives three entries, and empty text
// gives one.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

constexpr SDL_Color kWhite{255, 255, 255, 255};

// One line as pieces: the whole line at once, or glyph by glyph when letters are spaced out.
std::vector<Piece> RenderLine(TTF_Font* font, const std::string& line, int spacing) {
    std::vector<Piece> pieces;
    if (line.empty())
        return pieces;
    // Rendering the line whole leaves glyph placement to SDL_ttf; the spaced branch places glyphs
    // by their advance alone.
    if (spacing == 0) {
        pieces.push_back({SurfacePtr(TTF_RenderUTF8_Blended(font, line.c_str(), kWhite)), 0});
    } else {
        int x = 0;
        for (char32_t c : DecodeUtf8(line)) {
            int advance = 0;
            // A glyph without metrics is skipped and takes no room, as x does not move.
            if (TTF_GlyphMetrics32(font, c, nullptr, nullptr, nullptr, nullptr, &advance) != 0) {
                continue;
            }
            pieces.push_back({SurfacePtr(TTF_RenderGlyph32_Blended(font, c, kWhite)), x});
            // With advances of 20 and a spacing of 2, glyphs start at 0, 22 and 44.
            x += advance + spacing;
        }
    }
    // LineWidth and Render dereference every surface, so failed ones must go. The remaining pieces
    // keep their x, leaving a gap.
    std::erase_if(pieces, [](const Piece& p) { return !p.surface; });
    return pieces;
}

// Takes the farthest right edge, not the last piece's, because with negative spacing an earlier
// glyph may reach further.
int LineWidth(const std::vector<Piece>& pieces) {
    int width = 0;
    for (const Piece& p : pieces)
        width = std::max(width, p.x + p.surface->w);
    return width;
}

}  // namespace

LabelTextures::LabelTextures(SDL_Renderer& renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_)
        log::Error(std::string("SDL_ttf did not start: ") + TTF_GetError());
}

LabelTextures::~LabelTextures() {
    // Textures and fonts are released here, not by the members' own destructors, because those run
    // after TTF_Quit and fonts must be closed before it. The renderer has to outlive this object.
    labels_.clear();
    fonts_.clear();
    if (ttfReady_)
        TTF_Quit();
}

LabelTexture LabelTextures::Get(const LabelKey& key) {
    auto it = labels_.find(key);
    if (it == labels_.end())
        it = labels_.emplace(key, Render(key)).first;
    // Stamped on hits and misses alike, so a label in steady use does not go stale.
    it->second.lastUsed = frame_;
    return {it->second.texture.get(), it->second.width, it->second.height};
}

// May destroy textures that Get handed out earlier, so callers should ask Get again each frame
// instead of keeping the pointer.
void LabelTextures::DropUnused(long frame) {
    frame_ = frame;
    const auto stale = [frame](const auto& item) {
        // A label last stamped at frame 10 survives frame 130 and is freed at frame 131.
        return frame - item.second.lastUsed > kKeepUnusedFrames;
    };
    std::erase_if(labels_, stale);
}

// One font per face stays open for the run, set to the size each label asks for: an open face
// of the CJK collection holds megabytes, so one per size would not do.
TTF_Font* LabelTextures::Font(FontFace face, int pixelSize) {
    auto it = fonts_.find(face);
    if (it == fonts_.end()) {
        FontPtr font;
        if (ttfReady_ && !fontPath_.empty()) {
            font.reset(TTF_OpenFontIndex(fontPath_.c_str(), pixelSize, static_cast<int>(face)));
        }
        // Only the first failure is logged, whatever the face. The null font is stored below, so
        // the open is not attempted again.
        if (!font && !fontErrorLogged_) {
            fontErrorLogged_ = true;
            log::Error("Cannot open the label font '" + fontPath_ + "' face " +
                       std::to_string(static_cast<int>(face)) + ": " + TTF_GetError() +
                       "; labels are not drawn");
        }
        it = fonts_.emplace(face, OpenFont{std::move(font), pixelSize}).first;
    }
    OpenFont& open = it->second;
    // The font is shared by all sizes of its face, so it may still be set to another label's size.
    // If the change fails, the recorded size stays as it was and the next request tries again.
    if (open.font && open.pixelSize != pixelSize) {
        if (TTF_SetFontSize(open.font.get(), pixelSize) != 0) {
            log::Error(std::string("Cannot set the label font's size: ") + TTF_GetError());
            return nullptr;
        }
        open.pixelSize = pixelSize;
    }
    return open.font.get();
}

LabelTextures::CachedLabel LabelTextures::Render(const LabelKey& key) {
    CachedLabel result;
    result.lastUsed = frame_;
    // Empty text never opens a font.
    TTF_Font* font = key.text.empty() ? nullptr : Font(key.face, key.pixelSize);
    if (!font)
        return result;

    std::vector<std::vector<Piece>> lines;
    int width = 0;
    for (const std::string& line : SplitLines(key.text)) {
        lines.push_back(RenderLine(font, line, key.letterSpacing));
        width = std::max(width, LineWidth(lines.back()));
    }
    const int lineSkip = TTF_FontLineSkip(font);
    const int height = lineSkip * static_cast<int>(lines.size());
    // Text made only of line breaks has no width and ends here with a null texture.
    if (width <= 0 || height <= 0)
        return result;

    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!canvas)
        return result;
    for (size_t row = 0; row < lines.size(); ++row) {
        const int lineWidth = LineWidth(lines[row]);
        // In a picture 100 wide, a line of 60 starts at 0, 40 or 20 for left, right or centre.
        const int offset = key.alignment == TextAlign::Left    ? 0
                           : key.alignment == TextAlign::Right ? width - lineWidth
                                                               : (width - lineWidth) / 2;
        for (const Piece& piece : lines[row]) {
            SDL_Rect at{offset + piece.x, static_cast<int>(row) * lineSkip, 0, 0};
            // Blending keeps a glyph's transparent margin from wiping out a neighbour it overlaps.
            SDL_SetSurfaceBlendMode(piece.surface.get(), SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(piece.surface.get(), nullptr, canvas.get(), &at);
        }
    }
    // Blending over transparent black darkens the colour channels; the picture is a white
    // coverage mask, so only alpha is kept.
    SDL_LockSurface(canvas.get());
    // Rows are stepped by pitch, which may exceed width * 4.
    for (int y = 0; y < height; ++y) {
        auto* px = static_cast<uint8_t*>(canvas->pixels) + y * canvas->pitch;
        for (int x = 0; x < width; ++x)
            px[x * 4] = px[x * 4 + 1] = px[x * 4 + 2] = 255;
    }
    SDL_UnlockSurface(canvas.get());

    result.texture.reset(SDL_CreateTextureFromSurface(&renderer_, canvas.get()));
    if (!result.texture) {
        log::Error(std::string("Cannot make a label texture: ") + SDL_GetError());
        return result;
    }
    ++created_;
    SDL_SetTextureBlendMode(result.texture.get(), SDL_BLENDMODE_BLEND);
    // Linear filtering smooths the picture when an item's transform stretches it.
    SDL_SetTextureScaleMode(result.texture.get(), SDL_ScaleModeLinear);
    result.width = width;
    result.height = height;
    return result;
}

}  // namespace engine::sdl
