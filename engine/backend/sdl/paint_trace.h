#pragma once

#include <SDL.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/render/draw_list.h"

namespace engine::sdl {

// The SDL calls a painter made, written as text a bare SDL program can replay to draw the same
// pixels (see bench/floor). Each texture is described once by what it is made from: a PNG file
// scaled to a size, run-time pixels, a label's text, or the white pixel.
//
//   texture ID file W H PATH (decoded, then scaled to W x H when that differs)
//   texture ID pixels W H SOURCEW SOURCEH HEXBYTES (scaled likewise) | texture ID white
//   texture ID text PIXELSIZE FACE ALIGN SPACING TEXT (escaped: \n, \\)
//   frame | clear R G B A | clip none | clip X Y W H
//   fill X Y W H R G B A BLEND | copy ID X Y W H DEGREES PIVOTX PIVOTY FLIP R G B A BLEND
// Rectangles of `fill` are whole pixels, of `copy` fractional; a pivot of -1 -1 is the centre.
class PaintTrace {
  public:
    explicit PaintTrace(std::ostream& out) : out_(out) {}

    // Numbers of textures by their description, written when first seen.
    int Texture(const std::string& description);
    void Frame();
    void Clear(SDL_Color c);
    void Clip(const SDL_Rect* area);
    void Fill(const SDL_Rect& area, SDL_Color c, SDL_BlendMode blend);
    void Copy(int texture, const SDL_FRect& dst, double degrees, const SDL_FPoint* pivot,
              SDL_RendererFlip flip, SDL_Color tint, SDL_BlendMode blend);

  private:
    std::ostream& out_;
    std::map<std::string, int> textures_;
};

// Texture descriptions.
std::string FileTextureName(const std::string& path, int width, int height);
std::string PixelsTextureName(int width, int height, int sourceWidth, int sourceHeight,
                              const std::vector<uint8_t>& rgba);
// The texture of a sprite at `width` x `height` pixels.
std::string SpriteTextureName(const Sprite& sprite, int width, int height);
std::string TextTextureName(int pixelSize, render::FontFace face, TextAlign align, int spacing,
                            const std::string& text);

}  // namespace engine::sdl
