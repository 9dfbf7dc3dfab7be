#include "tools/artgen/png_io.h"

#include <SDL.h>
#include <SDL_image.h>

namespace artgen {
namespace {

// Pictures with no transparent pixel are written without an alpha channel: the header then
// tells the game they are opaque, so they can be drawn without blending.
std::vector<uint8_t> DropOpaqueAlpha(const std::vector<uint8_t>& rgba) {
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

}  // namespace

bool SavePng(const Canvas& canvas, const std::filesystem::path& path, std::string& error) {
    std::vector<uint8_t> rgba = canvas.Rgba8();
    std::vector<uint8_t> rgb = DropOpaqueAlpha(rgba);
    SDL_Surface* surface =
        rgb.empty()
            ? SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), canvas.Width(), canvas.Height(), 32,
                                                 canvas.Width() * 4, SDL_PIXELFORMAT_RGBA32)
            : SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), canvas.Width(), canvas.Height(), 24,
                                                 canvas.Width() * 3, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) {
        error = std::string("cannot make surface: ") + SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
    if (!ok) {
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
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    Canvas canvas =
        Canvas::FromRgba8(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    SDL_FreeSurface(rgba);
    return canvas;
}

}  // namespace artgen
