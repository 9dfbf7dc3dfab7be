// The bare SDL baseline the game's speed is measured against: SDL2, SDL2_ttf and SDL2_image
// only. It opens the game's window with the game's renderer setup and draws, every frame, a
// number of textured quads and cached text labels, then prints its timings as KEY=VALUE lines.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/sdl_baseline/baseline_options.h"

namespace {

using Clock = std::chrono::steady_clock;

// The collection the game's labels use, and its face that draws Latin and Simplified Chinese.
constexpr const char* kFontFiles[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
                                      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
constexpr int kFontFace = 2;
constexpr int kFontPixels = 36;
// Five cells of 116 make a board 580 wide, which leaves 30 on each side of the default 640 window.
constexpr int kColumns = 5;
constexpr float kCell = 116.0f;

// Texts like the busiest screen's labels: scores, brick values, captions in both languages.
const char* const kLabelTexts[] = {"12480",  "Best 51200", "2048", "x3", "+256", "得分",
                                   "最高分", "Speed up!",  "继续", "64", "+1",   "Tap to play"};

// One deleter for the SDL types used here; overloading picks the matching release call.
struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
template <class T>
using Owned = std::unique_ptr<T, SdlDeleter>;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// User plus system time of the whole process, across its threads and including start-up.
double CpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long PeakRssKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports this in kilobytes, which is the unit the output promises.
    return usage.ru_maxrss;
}

// Returns the first path that exists, so the bold file is preferred.
std::string DefaultFontPath() {
    for (const char* path : kFontFiles) {
        if (std::filesystem::exists(path))
            return path;
    }
    return {};
}

// A rounded brick-coloured square, for runs without a sprite file.
Owned<SDL_Surface> PaintSprite() {
    constexpr int kSize = 128;
    Owned<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        return nullptr;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    // The pitch is in bytes; dividing by 4 gives the row step in 32-bit pixels.
    const int pitch = surface->pitch / 4;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // dx and dy are how far the pixel lies outside the inner square from 16 to 111, and 0
            // within it. Pixels up to 16 from that square are painted, which rounds the corners:
            // (5, 5) gives 121 + 121 = 242, within 256, while (0, 0) gives 512 and stays
            // transparent.
            const int dx = std::max({16 - x, x - (kSize - 17), 0});
            const int dy = std::max({16 - y, y - (kSize - 17), 0});
            const bool inside = dx * dx + dy * dy <= 16 * 16;
            pixels[y * pitch + x] = inside ? SDL_MapRGBA(surface->format, 230, 140, 40, 255) : 0;
        }
    }
    return surface;
}

// A sprite file that cannot be loaded is reported but does not stop the run; the painted square
// takes its place. Null comes back only if the painting or the upload fails too.
Owned<SDL_Texture> LoadSprite(SDL_Renderer* renderer, const std::string& path) {
    Owned<SDL_Surface> surface;
    if (!path.empty()) {
        surface.reset(IMG_Load(path.c_str()));
        if (!surface)
            std::fprintf(stderr, "sdl_baseline: cannot load %s (%s); painting a sprite\n",
                         path.c_str(), IMG_GetError());
    }
    if (!surface)
        surface = PaintSprite();
    if (!surface)
        return nullptr;
    // The texture has its own copy of the pixels, so the surface can go when this returns.
    Owned<SDL_Texture> texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (texture)
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

// Label textures rendered once per text on first use and kept, as the game caches them.
class LabelCache {
  public:
    LabelCache(SDL_Renderer* renderer, TTF_Font* font) : renderer_(renderer), font_(font) {}

    // Gives the texture and, through w and h, its size in pixels. The text alone is the key, which
    // is enough because a cache serves a single font at a single size. The cache keeps ownership
    // of the texture.
    SDL_Texture* Get(const std::string& text, int& w, int& h) {
        auto it = labels_.find(text);
        if (it == labels_.end()) {
            Label label;
            Owned<SDL_Surface> surface(
                TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255}));
            if (surface) {
                label.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
                SDL_SetTextureBlendMode(label.texture.get(), SDL_BLENDMODE_BLEND);
                label.w = surface->w;
                label.h = surface->h;
            }
            // Stored even when rendering failed, so a text that cannot be drawn costs one attempt
            // and returns null from then on.
            it = labels_.emplace(text, std::move(label)).first;
        }
        w = it->second.w;
        h = it->second.h;
        return it->second.texture.get();
    }

  private:
    struct Label {
        Owned<SDL_Texture> texture;
        int w = 0;
        int h = 0;
    };
    // The renderer and font are borrowed and must outlive the cache.
    SDL_Renderer* renderer_;
    TTF_Font* font_;
    std::unordered_map<std::string, Label> labels_;
};

// Draws the quads and then the labels, so the text lies on top. Both use the same grid, filled row
// by row, and move with the same drift.
void DrawFrame(SDL_Renderer* renderer, SDL_Texture* sprite, LabelCache& labels,
               const BaselineOptions& options, long frame) {
    SDL_SetRenderDrawColor(renderer, 245, 240, 230, 255);
    SDL_RenderClear(renderer);
    const float left = (static_cast<float>(options.width) - kColumns * kCell) / 2;
    // Moves one pixel per frame and starts over after 60: frame 59 is 59 down and frame 60 is back
    // at 0.
    const float drift = static_cast<float>(frame % 60);  // the board slides down
    for (int i = 0; i < options.quads; ++i) {
        // Each quad sits 3 inside its cell, leaving a gap of 6 between neighbours. At the default
        // width, quad 7 is in column 2 of row 1, so its x is 30 + 232 + 3 = 265 and its y 236 plus
        // the drift.
        const SDL_FRect dst{left + static_cast<float>(i % kColumns) * kCell + 3,
                            120 + static_cast<float>(i / kColumns) * kCell + drift, kCell - 6,
                            kCell - 6};
        SDL_SetTextureColorMod(sprite, 255, 255, 255);
        SDL_SetTextureAlphaMod(sprite, 255);
        SDL_RenderCopyExF(renderer, sprite, nullptr, &dst, 0.0, nullptr, SDL_FLIP_NONE);
    }
    for (int i = 0; i < options.labels; ++i) {
        int w = 0, h = 0;
        // The twelve texts repeat, so the default 24 labels draw each one twice from the same
        // cached texture.
        SDL_Texture* label = labels.Get(kLabelTexts[i % std::size(kLabelTexts)], w, h);
        if (label == nullptr)
            continue;
        // Centred across the cell: a label 76 wide starts 20 in. Its top is 20 below the top of
        // the row.
        const SDL_FRect dst{left + static_cast<float>(i % kColumns) * kCell + (kCell - w) / 2,
                            140 + static_cast<float>(i / kColumns) * kCell + drift,
                            static_cast<float>(w), static_cast<float>(h)};
        // The glyphs were rendered white, so this colour mod sets their final colour.
        SDL_SetTextureColorMod(label, 40, 48, 74);
        SDL_SetTextureAlphaMod(label, 255);
        SDL_RenderCopyExF(renderer, label, nullptr, &dst, 0.0, nullptr, SDL_FLIP_NONE);
    }
}

// Opens the window, draws the frames and prints the figures; SDL and SDL_ttf are running.
int Run(const BaselineOptions& options, Clock::time_point start) {
    const Uint32 flags =
        options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The owners in this function are declared in order of dependence. They are released in
    // reverse, so the textures go before the renderer and the renderer before the window.
    Owned<SDL_Window> window(SDL_CreateWindow("sdl_baseline", SDL_WINDOWPOS_CENTERED,
                                              SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                              flags));
    if (!window) {
        std::fprintf(stderr, "sdl_baseline: no window: %s\n", SDL_GetError());
        return 1;
    }
    // The game's renderer choice: software under the offscreen driver, else accelerated
    // (without vsync here, so frames are not held to the display rate).
    Owned<SDL_Renderer> renderer;
    if (!options.offscreen)
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
    // Reached under the offscreen driver and also when no accelerated renderer could be made.
    if (!renderer)
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        std::fprintf(stderr, "sdl_baseline: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);

    const std::string fontPath = options.fontPath.empty() ? DefaultFontPath() : options.fontPath;
    Owned<TTF_Font> font(TTF_OpenFontIndex(fontPath.c_str(), kFontPixels, kFontFace));
    if (!font) {
        std::fprintf(stderr, "sdl_baseline: cannot open the font '%s': %s\n", fontPath.c_str(),
                     TTF_GetError());
        return 1;
    }
    Owned<SDL_Texture> sprite = LoadSprite(renderer.get(), options.spritePath);
    if (!sprite) {
        std::fprintf(stderr, "sdl_baseline: no sprite texture: %s\n", SDL_GetError());
        return 1;
    }
    LabelCache labels(renderer.get(), font.get());

    double firstFrameMs = 0;
    long frame = 0;
    for (; frame < options.frames; ++frame) {
        SDL_Event event;
        bool quit = false;
        // Empties the event queue each frame, even after a quit has been seen.
        while (SDL_PollEvent(&event))
            quit = quit || event.type == SDL_QUIT;
        // Leaves before drawing, so frame equals the number of frames presented, and that is the
        // count printed.
        if (quit)
            break;
        DrawFrame(renderer.get(), sprite.get(), labels, options, frame);
        SDL_RenderPresent(renderer.get());
        // Counted from the start of main, so it includes SDL start-up, opening the font, loading
        // the sprite and rendering the labels.
        if (frame == 0)
            firstFrameMs = MillisecondsSince(start);
    }
    // Taken before the output is written, so printing is not part of the wall time.
    const double wallMs = MillisecondsSince(start);

    std::printf(
        "frames=%ld\nquads=%d\nlabels=%d\nfirst_frame_ms=%.3f\nwall_ms=%.3f\n"
        "cpu_ms=%.3f\npeak_rss_kb=%ld\n",
        frame, options.quads, options.labels, firstFrameMs, wallMs, CpuMilliseconds(),
        PeakRssKilobytes());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The clock starts before anything else, so the figures cover start-up as well as drawing.
    const Clock::time_point start = Clock::now();
    std::string error;
    auto options = ParseBaselineOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr,
                     "sdl_baseline: %s\nusage: sdl_baseline [--frames N] [--quads N] "
                     "[--labels N] [--width W] [--height H] [--offscreen] [--sprite PNG] "
                     "[--font FILE]\n",
                     error.c_str());
        // Bad arguments exit with 2, and failures to start or to create something exit with 1.
        return 2;
    }
#ifdef TUMBLORAX_BASELINE_SPRITE
    // A sprite path set at build time serves as the default; one given on the command line wins.
    if (options->spritePath.empty())
        options->spritePath = TUMBLORAX_BASELINE_SPRITE;
#endif
    // Has to precede SDL_Init, which picks the video driver.
    if (options->offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "sdl_baseline: SDL did not start: %s\n", SDL_GetError());
        return 1;
    }
    // By the time Run returns, its window, renderer, font and textures are released, as they must
    // be before the libraries shut down below.
    const int status = Run(*options, start);
    TTF_Quit();
    SDL_Quit();
    return status;
}
