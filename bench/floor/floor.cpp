// The floor the game's drawing is measured against: a bare SDL2 program (SDL2, SDL2_ttf and
// SDL2_image only; no scene, store or game code) that replays a paint trace the game recorded
// (see engine/backend/sdl/paint_trace.h) with the cheapest calls, on the game's renderer setup:
// SDL's offscreen driver, the software renderer, no framebuffer acceleration, a 640 x 1136
// window. Every texture the trace uses is made before the first frame (PNGs decoded once and
// scaled once per drawn size, labels rendered once with the game's font, one open font per face),
// so the timed frames only draw, even where the game makes a texture for a new size. Before
// presenting the last frame it writes that frame as a PNG when asked, so the bench can check it
// against the game's. The first frame is drawn kWarmFrames times, as the game has drawn its screen
// many times before the frames it records, so the floor's caches are as warm as the game's.
//   Usage: floor TRACE [OUT.png]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The window and the frame written as a PNG share this size, so the unscaled read in main fills
// that surface exactly.
constexpr int kWidth = 640, kHeight = 1136;
// Counts the timed first frame too: main replays it 29 times ahead of the timed loop, which draws
// it the 30th time.
constexpr int kWarmFrames = 30;
constexpr const char* kFontFiles[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
                                      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};

// One recorded draw call. The kind decides which fields count: Clear uses color, Clip uses rect,
// Fill uses rect, color and blend, and Copy uses everything except rect. Fields a kind does not
// use keep their defaults.
struct Op {
    enum Kind { Clear, ClipNone, Clip, Fill, Copy } kind;
    int texture = 0;
    SDL_Rect rect{};
    SDL_FRect dst{};
    double degrees = 0;
    // In pixels from the top left of dst. The pair -1, -1 stands for the centre of dst, which
    // Replay passes to SDL as a null pivot.
    SDL_FPoint pivot{-1, -1};
    // Holds SDL_RendererFlip bits as a plain number and is cast back when drawn.
    int flip = 0;
    SDL_Color color{};
    bool blend = true;
};

// The parsed trace. Copy operations name a texture by its id in the map, and the description stays
// plain text until Textures::Make parses it.
struct Trace {
    std::map<int, std::string> textures;  // descriptions
    std::vector<std::vector<Op>> frames;
};

// Reads one record per line, its first word choosing the kind. Returns false for an unknown word
// (a blank line counts as one), a drawing line ahead of the first frame, a field that does not
// parse, or a trace without frames, which is also how a file that cannot be opened shows up.
bool ReadTrace(const char* path, Trace& trace) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "texture") {
            int id = 0;
            words >> id;
            // Drops the one space after the id, so that getline keeps the rest of the line as
            // written, inner spaces included.
            words.get();
            std::getline(words, trace.textures[id]);
            continue;
        }
        if (kind == "frame") {
            trace.frames.emplace_back();
            continue;
        }
        // Drawing lines are added to the frame opened last, so one must exist before back() is
        // called below.
        if (trace.frames.empty())
            return false;
        Op op{};
        // Channels are read as ints because streaming into a Uint8 would take a single character,
        // not a number. Blend starts at 1 for the kinds that do not carry it.
        int r = 0, g = 0, b = 0, a = 0, blend = 1;
        if (kind == "clear") {
            op.kind = Op::Clear;
            words >> r >> g >> b >> a;
        } else if (kind == "clip") {
            std::string first;
            words >> first;
            // The line is either "clip none" or "clip X Y W H", so the first word is read as text
            // and turned into a number in the second case.
            op.kind = first == "none" ? Op::ClipNone : Op::Clip;
            if (op.kind == Op::Clip) {
                op.rect.x = std::stoi(first);
                words >> op.rect.y >> op.rect.w >> op.rect.h;
            }
        } else if (kind == "fill") {
            op.kind = Op::Fill;
            words >> op.rect.x >> op.rect.y >> op.rect.w >> op.rect.h >> r >> g >> b >> a >> blend;
        } else if (kind == "copy") {
            op.kind = Op::Copy;
            words >> op.texture >> op.dst.x >> op.dst.y >> op.dst.w >> op.dst.h >> op.degrees >>
                op.pivot.x >> op.pivot.y >> op.flip >> r >> g >> b >> a >> blend;
        } else {
            return false;
        }
        // Refuses a word that is not a number but accepts a line that simply ends early: reading
        // past the end leaves the remaining values as they were, so a fill without its last word
        // keeps blend at 1.
        if (!words && !words.eof())
            return false;
        op.color = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b),
                    static_cast<Uint8>(a)};
        op.blend = blend != 0;
        trace.frames.back().push_back(op);
    }
    return !trace.frames.empty();
}

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;
// Takes ownership of a surface returned by an SDL call. A null becomes an empty Surface, which
// callers can test.
Surface Own(SDL_Surface* s) {
    return Surface(s);
}

// Decodes UTF-8 for labels with letter spacing, which are drawn one glyph at a time. For the bytes
// C3 A9 the lead gives n = 2 and the bits 3, and the next byte adds 29 hex, making 3 * 64 + 41 =
// 233, or U+00E9.
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the sequence length: 0 for one byte, 110 for two,
        // 1110 for three, 11110 for four. Other leads, such as a stray continuation byte, give 0.
        const int n = lead < 0x80       ? 1
                      : lead >> 5 == 6  ? 2
                      : lead >> 4 == 14 ? 3
                      : lead >> 3 == 30 ? 4
                                        : 0;
        // A bad lead or a sequence cut off by the end of the text becomes one replacement
        // character. Moving on by a single byte lets decoding pick up again at the next valid
        // lead.
        if (n == 0 || i + n > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The shifted mask strips the length bits from the lead: 1F hex for two bytes, 0F for
        // three, 07 for four.
        char32_t c = n == 1 ? lead : lead & (0x7F >> n);
        for (int k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

// Makes textures from trace descriptions and owns them, with the decoded pictures and open fonts
// they come from. It must be destroyed while the renderer and SDL_ttf are still up, which the
// inner block in main ensures.
class Textures {
  public:
    Textures(SDL_Renderer* renderer, std::string fontPath)
        : renderer_(renderer), fontPath_(std::move(fontPath)) {}
    // Textures and fonts are held as raw pointers and need releasing here; the decoded surfaces
    // free themselves.
    ~Textures() {
        for (auto& [id, texture] : made_)
            SDL_DestroyTexture(texture);
        for (auto& [key, font] : fonts_)
            TTF_CloseFont(font);
    }

    // Returns the cached texture, making it on the first call for an id. A null from a failed Make
    // is cached as well, so the failure is not repeated on each draw. The description is not
    // looked at again once the id is known.
    SDL_Texture* Get(int id, const std::string& description) {
        auto it = made_.find(id);
        if (it == made_.end())
            it = made_.emplace(id, Make(description)).first;
        return it->second;
    }

  private:
    // Copies the surface into a new texture and leaves the surface with the caller. A null surface
    // gives a null texture.
    SDL_Texture* Upload(SDL_Surface* surface) {
        SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        return texture;
    }

    // The picture at w x h: itself, or scaled once.
    SDL_Texture* Sized(SDL_Surface* rgba, int w, int h) {
        // At the right size the pixels go up untouched, with no resampling.
        if (rgba->w == w && rgba->h == h)
            return Upload(rgba);
        Surface scaled = Own(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        // The stretch needs 32-bit surfaces of one format on both sides, which is why sources are
        // brought to RGBA32 first. Null rectangles mean the whole of each surface.
        SDL_SoftStretchLinear(rgba, nullptr, scaled.get(), nullptr);
        return Upload(scaled.get());
    }

    // Parses a description by its first word: white, file, pixels or text. An unknown word or a
    // failed step gives null, and Replay then skips the copies that use it.
    SDL_Texture* Make(const std::string& description) {
        std::istringstream words(description);
        std::string kind;
        words >> kind;
        if (kind == "white") {
            // One opaque white pixel is enough for a plain rectangle: the copy stretches it and
            // the colour mod tints it.
            Surface white =
                Own(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
            *static_cast<Uint32*>(white->pixels) = 0xFFFFFFFF;
            return Upload(white.get());
        }
        int w = 0, h = 0;
        if (kind == "file") {
            std::string path;
            words >> w >> h;
            // The path is the rest of the line, so it may hold spaces.
            words.get();
            std::getline(words, path);
            // A reference into the map, so the decoded picture stays there for other sizes of the
            // same path. After a failed load the slot stays empty and the next description with
            // that path tries again.
            auto& decoded = decoded_[path];
            if (!decoded) {
                Surface loaded = Own(IMG_Load(path.c_str()));
                if (!loaded)
                    return nullptr;
                decoded.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
            }
            return decoded ? Sized(decoded.get(), w, h) : nullptr;
        }
        if (kind == "pixels") {
            int sw = 0, sh = 0;
            std::string hex;
            // The first pair is the size to draw at and the second the size of the stored picture,
            // followed by two hex digits per byte, four bytes per pixel.
            words >> w >> h >> sw >> sh >> hex;
            Surface pixels =
                Own(SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_RGBA32));
            auto* p = static_cast<Uint8*>(pixels->pixels);
            for (int y = 0; y < sh; ++y) {
                for (int x = 0; x < sw * 4; ++x) {
                    // Rows are packed in the text, while the surface may pad them to its pitch,
                    // hence the two different indexes. In a picture 2 pixels wide, byte 3 of row 1
                    // is byte 11 overall, so its digits start at 22.
                    const size_t i = (static_cast<size_t>(y) * sw * 4 + x) * 2;
                    p[y * pixels->pitch + x] =
                        static_cast<Uint8>(std::stoi(hex.substr(i, 2), nullptr, 16));
                }
            }
            return Sized(pixels.get(), w, h);
        }
        if (kind == "text")
            return Text(words);
        return nullptr;
    }

    // A label: each line rendered white, aligned within the widest, alpha kept as coverage.
    SDL_Texture* Text(std::istringstream& words) {
        int size = 0, face = 0, align = 0, spacing = 0;
        words >> size >> face >> align >> spacing;
        words.get();
        std::string escaped, text;
        std::getline(words, escaped);
        for (size_t i = 0; i < escaped.size(); ++i) {
            if (escaped[i] == '\\' && i + 1 < escaped.size()) {
                // A backslash and n make a line break; a backslash before another character yields
                // that character, so a doubled one gives a single backslash. A lone one at the end
                // is kept.
                text += escaped[i + 1] == 'n' ? '\n' : escaped[i + 1];
                ++i;
            } else {
                text += escaped[i];
            }
        }
        // One font per face, set to each label's size.
        TTF_Font*& font = fonts_[face];
        // The reference stores the opened font in the map. The size given here matters little, as
        // the size is set again below for each label.
        if (!font)
            font = TTF_OpenFontIndex(fontPath_.c_str(), size, face);
        if (!font || TTF_SetFontSize(font, size) != 0)
            return nullptr;
        constexpr SDL_Color kWhite{255, 255, 255, 255};
        // One rendered bitmap and its distance from the left end of its line.
        struct Piece {
            Surface surface;
            int x;
        };
        std::vector<std::vector<Piece>> lines;
        std::vector<int> widths;
        int width = 0;
        std::string line;
        size_t start = 0;
        // Splits at line breaks. An empty line still gets an entry, so it takes up a row. On the
        // last line end is npos, and the huge length makes substr take the rest.
        while (true) {
            const size_t end = text.find('\n', start);
            line = text.substr(start, end - start);
            std::vector<Piece> pieces;
            // Without extra spacing the line is rendered in one call, which keeps the font's
            // kerning.
            if (!line.empty() && spacing == 0) {
                pieces.push_back({Own(TTF_RenderUTF8_Blended(font, line.c_str(), kWhite)), 0});
            } else if (!line.empty()) {
                int x = 0;
                // Each glyph starts at the sum of the advances and spacings before it: advances of
                // 20 and 18 with a spacing of 2 put the glyphs at 0, 22 and 42. A character
                // without metrics is skipped and takes no room.
                for (char32_t c : CodePoints(line)) {
                    int advance = 0;
                    if (TTF_GlyphMetrics32(font, c, nullptr, nullptr, nullptr, nullptr, &advance))
                        continue;
                    pieces.push_back({Own(TTF_RenderGlyph32_Blended(font, c, kWhite)), x});
                    x += advance + spacing;
                }
            }
            // Has to come before the widths are measured, since that reads each surface. A dropped
            // glyph still leaves its gap, because x has already moved on.
            std::erase_if(pieces, [](const Piece& p) { return !p.surface; });
            int lineWidth = 0;
            // Measures to the right edge of the furthest bitmap, so the spacing after the last
            // glyph does not widen the line.
            for (const Piece& p : pieces)
                lineWidth = std::max(lineWidth, p.x + p.surface->w);
            width = std::max(width, lineWidth);
            widths.push_back(lineWidth);
            lines.push_back(std::move(pieces));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        const int lineSkip = TTF_FontLineSkip(font);
        const int height = lineSkip * static_cast<int>(lines.size());
        // Text with nothing visible in it gets no texture.
        if (width <= 0 || height <= 0)
            return nullptr;
        Surface canvas =
            Own(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
        for (size_t row = 0; row < lines.size(); ++row) {
            // 0 is left, 2 is right and other values centre the line. With a widest line of 100, a
            // line of 60 starts at 0, 40 or 20.
            const int offset = align == 0   ? 0
                               : align == 2 ? width - widths[row]
                                            : (width - widths[row]) / 2;
            for (const Piece& piece : lines[row]) {
                SDL_Rect at{offset + piece.x, static_cast<int>(row) * lineSkip, 0, 0};
                // Blending keeps the transparent part of one glyph's box from wiping out a
                // neighbour it overlaps.
                SDL_SetSurfaceBlendMode(piece.surface.get(), SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(piece.surface.get(), nullptr, canvas.get(), &at);
            }
        }
        // Blending white onto the transparent black canvas darkens the soft edges: half coverage
        // leaves grey at half alpha, which would be dimmed again when drawn. Setting the colour
        // bytes back to white and keeping the fourth, alpha, leaves pure coverage that the colour
        // mod can tint.
        SDL_LockSurface(canvas.get());
        for (int y = 0; y < height; ++y) {
            auto* px = static_cast<Uint8*>(canvas->pixels) + y * canvas->pitch;
            for (int x = 0; x < width; ++x)
                px[x * 4] = px[x * 4 + 1] = px[x * 4 + 2] = 255;
        }
        SDL_UnlockSurface(canvas.get());
        return Upload(canvas.get());
    }

    // Borrowed; it must outlive this object.
    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::map<int, SDL_Texture*> made_;
    // Pictures at their file size, by path, shared by the sizes made from them.
    std::map<std::string, Surface> decoded_;
    std::map<int, TTF_Font*> fonts_;
};

// Issues a frame's calls in trace order. The clip is renderer state, so it stays in force for
// later operations, and into the next frame, until another clip operation changes it.
void Replay(SDL_Renderer* renderer, Textures& textures, const Trace& trace,
            const std::vector<Op>& frame) {
    for (const Op& op : frame) {
        const SDL_BlendMode blend = op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        switch (op.kind) {
            case Op::Clear:
                SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
                SDL_RenderClear(renderer);
                break;
            case Op::ClipNone:
                SDL_RenderSetClipRect(renderer, nullptr);
                break;
            case Op::Clip:
                SDL_RenderSetClipRect(renderer, &op.rect);
                break;
            case Op::Fill:
                SDL_SetRenderDrawColor(renderer, op.color.r, op.color.g, op.color.b, op.color.a);
                SDL_SetRenderDrawBlendMode(renderer, blend);
                SDL_RenderFillRect(renderer, &op.rect);
                break;
            case Op::Copy: {
                // Each id that is copied needs a texture line, or at() throws. That line may stand
                // anywhere in the trace, which is read whole before drawing starts.
                SDL_Texture* texture = textures.Get(op.texture, trace.textures.at(op.texture));
                if (!texture)
                    break;
                // Tint, alpha and blend mode are stored on the texture, which several copies may
                // share, so they are set for each copy; otherwise the previous copy's values would
                // carry over.
                SDL_SetTextureColorMod(texture, op.color.r, op.color.g, op.color.b);
                SDL_SetTextureAlphaMod(texture, op.color.a);
                SDL_SetTextureBlendMode(texture, blend);
                const bool centred = op.pivot.x == -1 && op.pivot.y == -1;
                SDL_RenderCopyExF(renderer, texture, nullptr, &op.dst, op.degrees,
                                  centred ? nullptr : &op.pivot,
                                  static_cast<SDL_RendererFlip>(op.flip));
                break;
            }
        }
    }
}

}  // namespace

// Returns 2 for bad arguments or an unreadable trace, and 1 when SDL fails to start or the picture
// cannot be written.
int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: floor TRACE [OUT.png]\n");
        return 2;
    }
    Trace trace;
    if (!ReadTrace(argv[1], trace)) {
        std::fprintf(stderr, "floor: cannot read the trace %s\n", argv[1]);
        return 2;
    }
    // The game's offscreen setup.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The driver is chosen during video start-up, so this must come first. Override priority makes
    // it win over an SDL_VIDEODRIVER set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "floor: SDL did not start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kWidth, kHeight, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "floor: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    std::string fontPath;
    // The first file that opens is used, so the order of the list is the order of preference.
    for (const char* file : kFontFiles) {
        if (std::ifstream(file))
            fontPath = file;
        if (!fontPath.empty())
            break;
    }
    int status = 0;
    {
        Textures textures(renderer, fontPath);
        // Called to fill the cache; the Get calls in Replay then just look the texture up.
        for (const auto& [id, description] : trace.textures)
            textures.Get(id, description);
        for (int i = 1; i < kWarmFrames; ++i) {
            Replay(renderer, textures, trace, trace.frames[0]);
            SDL_RenderPresent(renderer);
        }
        for (size_t i = 0; i < trace.frames.size(); ++i) {
            Replay(renderer, textures, trace, trace.frames[i]);
            // The pixels must be read before the present, after which the contents of the back
            // buffer are no longer defined.
            if (argc == 3 && i + 1 == trace.frames.size()) {
                Surface shot = Own(
                    SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
                if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                         shot->pitch) != 0 ||
                    IMG_SavePNG(shot.get(), argv[2]) != 0) {
                    std::fprintf(stderr, "floor: cannot write %s\n", argv[2]);
                    // A failed write changes the exit code but still lets the normal clean-up run.
                    status = 1;
                }
            }
            SDL_RenderPresent(renderer);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return status;
}
