/*
 * Converts between canvases and image files through SDL surfaces. Saving first tries to drop the
 * alpha channel, then, if asked, to reduce the picture to a palette, and falls back to plain RGB
 * or RGBA. Loading brings whatever was decoded to RGBA bytes before building a canvas. Surfaces
 * are released by hand, so each return path has to account for the ones it holds.
 */
#include "tools/artgen/png_io.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <map>

namespace artgen {
namespace {

// Pictures with no transparent pixel are written without an alpha channel: the header then
// tells the game they are opaque, so they can be drawn without blending.
std::vector<uint8_t> DropOpaqueAlpha(const std::vector<uint8_t>& rgba) {
    // One alpha value below 255 is enough to return an empty vector, which the caller reads as
    // "keep the alpha channel".
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255)
            return {};
    }
    std::vector<uint8_t> rgb;
    rgb.reserve(rgba.size() / 4 * 3);
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgb.insert(rgb.end(), rgba.begin() + static_cast<long>(i),
                   rgba.begin() + static_cast<long>(i) + 3);
    return rgb;
}

// An opaque picture of at most 256 colours (flat or ruled art) as an 8-bit palette surface: the
// same pixels in a third of the bytes or less. Null for any other picture.
SDL_Surface* PaletteSurface(const std::vector<uint8_t>& rgb, int w, int h) {
    std::map<uint32_t, uint8_t> index;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t colour =
            uint32_t(rgb[i * 3]) << 16 | uint32_t(rgb[i * 3 + 1]) << 8 | uint32_t(rgb[i * 3 + 2]);
        // A new colour gets the next free slot, counted before insertion. The 257th would wrap to
        // slot 0, but the check below returns before that slot is used.
        auto [at, added] = index.try_emplace(colour, static_cast<uint8_t>(index.size()));
        if (added && index.size() > 256)
            return nullptr;
        pixels[i] = at->second;
    }
    // The caller owns this surface and must free it. It has its own pixel memory, so the local
    // buffers may go.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
    if (surface == nullptr)
        return nullptr;
    std::vector<SDL_Color> colours(index.size());
    // The map is ordered by colour, not by slot, so each entry is placed by its stored index.
    for (const auto& [colour, i] : index)
        colours[i] = SDL_Color{uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour), 255};
    SDL_SetPaletteColors(surface->format->palette, colours.data(), 0,
                         static_cast<int>(colours.size()));
    // Copied row by row because the surface may pad its rows: pitch can be larger than the width.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                    pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                    static_cast<size_t>(w));
    return surface;
}

}  // namespace

bool SavePng(const Canvas& canvas, const std::filesystem::path& path, std::string& error,
             bool palette) {
    // The surfaces made from rgba or rgb below borrow these buffers without copying, so both
    // vectors must live until the surface is freed.
    std::vector<uint8_t> rgba = canvas.Rgba8();
    std::vector<uint8_t> rgb = DropOpaqueAlpha(rgba);
    SDL_Surface* surface =
        palette && !rgb.empty() ? PaletteSurface(rgb, canvas.Width(), canvas.Height()) : nullptr;
    // Reached when no palette was asked for, when the picture has transparency or too many
    // colours, or when the palette surface could not be made.
    if (surface == nullptr)
        surface =
            rgb.empty()
                ? SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), canvas.Width(), canvas.Height(),
                                                     32, canvas.Width() * 4, SDL_PIXELFORMAT_RGBA32)
                : SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), canvas.Width(), canvas.Height(),
                                                     24, canvas.Width() * 3, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) {
        error = std::string("cannot make surface: ") + SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
    if (!ok) {
        // The message is built before the surface is freed, and the surface is freed on success
        // and failure alike.
        error = "cannot write " + path.string() + ": " + IMG_GetError();
    }
    SDL_FreeSurface(surface);
    return ok;
}

std::optional<Canvas> LoadPng(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded == nullptr) {
        return std::nullopt;
    }
    // A fixed byte order spares the canvas from handling palettes, grey or RGB files. The source
    // is freed at once, whether or not the conversion worked.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    // Built before the free below, since it reads the surface's pixels; the pitch accounts for
    // padded rows.
    Canvas canvas =
        Canvas::FromRgba8(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    SDL_FreeSurface(rgba);
    return canvas;
}

}  // namespace artgen
