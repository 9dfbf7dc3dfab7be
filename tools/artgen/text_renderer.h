#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "tools/artgen/mask.h"

struct _TTF_Font;

namespace artgen {

// Draws text from one face of a font file into coverage masks, sized to fit a box. Safe to share
// between threads; each distinct request is rendered once and then served from a cache.
class TextRenderer {
  public:
    // Opens face `faceIndex` of the font file; on failure returns null and fills `error`.
    static std::unique_ptr<TextRenderer> Open(const std::string& path, int faceIndex,
                                              std::string& error);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // A width x height mask holding `utf8` as large as fits `box`, centred on its inked
    // pixels (so digits sit visually centred whatever the font's ascent and descent).
    Mask Fit(std::string_view utf8, Rect box, int width, int height) const;
    // The same text as Fit places it, stroked `outline` pixels wider all round.
    Mask FitOutline(std::string_view utf8, Rect box, int width, int height, int outline) const;
    // Whether the face has a glyph for every code point of the text.
    bool Covers(std::string_view utf8) const;

  private:
    explicit TextRenderer(_TTF_Font* font) : font_(font) {}
    Mask Render(const std::string& text, Rect box, int width, int height, int outline) const;

    _TTF_Font* font_;
    mutable std::mutex mutex_;  // SDL_ttf keeps per-font state
    mutable std::map<std::string, Mask> cache_;
};

}  // namespace artgen
