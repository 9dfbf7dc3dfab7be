/*
 * Writes a painter's calls to a text stream, one line per call, and builds the descriptions that
 * name textures in it. A caller makes a description with one of the name functions and passes it
 * to Texture, which returns a number for Copy to use. The first request for a description also
 * writes its line, so a texture is defined ahead of the copies that use the returned number. The
 * numbering lives as long as the PaintTrace object and goes on across frames.
 */
#include "engine/backend/sdl/paint_trace.h"

namespace engine::sdl {
namespace {

void Put(std::ostream& out, SDL_Color c) {
    out << ' ' << int{c.r} << ' ' << int{c.g} << ' ' << int{c.b} << ' ' << int{c.a};
}

// Anything but SDL_BLENDMODE_NONE becomes 1, so additive or modulating modes cannot be told from
// plain alpha blending in the trace.
int BlendNumber(SDL_BlendMode blend) {
    return blend == SDL_BLENDMODE_NONE ? 0 : 1;
}

}  // namespace

int PaintTrace::Texture(const std::string& description) {
    // The size is read before the insertion, so the first description gets 0 and the second 1. For
    // a known description the new number is discarded and the stored one is returned.
    auto [it, added] = textures_.try_emplace(description, static_cast<int>(textures_.size()));
    if (added)
        out_ << "texture " << it->second << ' ' << description << '\n';
    return it->second;
}

void PaintTrace::Frame() {
    out_ << "frame\n";
}

void PaintTrace::Clear(SDL_Color c) {
    out_ << "clear";
    Put(out_, c);
    out_ << '\n';
}

void PaintTrace::Clip(const SDL_Rect* area) {
    if (area == nullptr)
        out_ << "clip none\n";
    else
        out_ << "clip " << area->x << ' ' << area->y << ' ' << area->w << ' ' << area->h << '\n';
}

void PaintTrace::Fill(const SDL_Rect& area, SDL_Color c, SDL_BlendMode blend) {
    out_ << "fill " << area.x << ' ' << area.y << ' ' << area.w << ' ' << area.h;
    Put(out_, c);
    out_ << ' ' << BlendNumber(blend) << '\n';
}

void PaintTrace::Copy(int texture, const SDL_FRect& dst, double degrees, const SDL_FPoint* pivot,
                      SDL_RendererFlip flip, SDL_Color tint, SDL_BlendMode blend) {
    // Nine significant digits bring a float back exactly when it is read again; the stream's
    // default of six would not.
    out_.precision(9);
    out_ << "copy " << texture << ' ' << dst.x << ' ' << dst.y << ' ' << dst.w << ' ' << dst.h
         << ' ' << degrees << ' ' << (pivot ? pivot->x : -1) << ' ' << (pivot ? pivot->y : -1)
         << ' ' << static_cast<int>(flip);
    Put(out_, tint);
    out_ << ' ' << BlendNumber(blend) << '\n';
}

std::string FileTextureName(const std::string& path, int width, int height) {
    return "file " + std::to_string(width) + ' ' + std::to_string(height) + ' ' + path;
}

std::string PixelsTextureName(int width, int height, int sourceWidth, int sourceHeight,
                              const std::vector<uint8_t>& rgba) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = "pixels " + std::to_string(width) + ' ' + std::to_string(height) + ' ' +
                       std::to_string(sourceWidth) + ' ' + std::to_string(sourceHeight) + ' ';
    name.reserve(name.size() + rgba.size() * 2);
    for (uint8_t byte : rgba) {
        // The high half of the byte goes first: 175 is 10 * 16 + 15 and becomes "af".
        name += kHex[byte >> 4];
        name += kHex[byte & 15];
    }
    return name;
}

std::string SpriteTextureName(const Sprite& sprite, int width, int height) {
    // Pixels in memory win over the file path, which is used when rgba is empty.
    if (!sprite.rgba.empty())
        return PixelsTextureName(width, height, sprite.width, sprite.height, sprite.rgba);
    return FileTextureName(sprite.filePath, width, height);
}

std::string TextTextureName(int pixelSize, render::FontFace face, TextAlign align, int spacing,
                            const std::string& text) {
    std::string escaped;
    for (char c : text) {
        // A line break in the text would end the trace line early. Backslashes are doubled so that
        // a typed backslash followed by n stays distinct from an escaped line break.
        if (c == '\n')
            escaped += "\\n";
        else if (c == '\\')
            escaped += "\\\\";
        else
            escaped += c;
    }
    return "text " + std::to_string(pixelSize) + ' ' + std::to_string(static_cast<int>(face)) +
           ' ' + std::to_string(static_cast<int>(align)) + ' ' + std::to_string(spacing) + ' ' +
           escaped;
}

}  // namespace engine::sdl
