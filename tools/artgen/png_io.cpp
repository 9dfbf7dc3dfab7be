#include "tools/artgen/png_io.h"

#include <SDL.h>
#include <SDL_image.h>

namespace artgen {

bool SavePng(const Canvas& canvas, const std::filesystem::path& path, std::string& error) {
    std::vector<uint8_t> rgba = canvas.Rgba8();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), canvas.Width(), canvas.Height(), 32,
                                           canvas.Width() * 4, SDL_PIXELFORMAT_RGBA32);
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
