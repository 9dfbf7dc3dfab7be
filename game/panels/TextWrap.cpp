#include "game/panels/TextWrap.h"

#include <vector>

namespace {

constexpr float kLatinEm = 0.56f;
constexpr float kWideEm = 1.0f;

// The UTF-8 sequence starting at text[i]: its length and whether it is a wide (CJK, Hangul,
// full-width) character.
struct Glyph {
    size_t length = 1;
    bool wide = false;
    bool hangul = false;  // wide, but Korean breaks only at spaces
};

Glyph GlyphAt(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    Glyph glyph;
    if (lead >= 0xF0)
        glyph.length = 4;
    else if (lead >= 0xE0)
        glyph.length = 3;
    else if (lead >= 0xC0)
        glyph.length = 2;
    // Three-byte sequences from U+2E80 on are the CJK, Hangul and full-width blocks.
    glyph.wide = glyph.length >= 3 && !(lead == 0xE2 && i + 1 < text.size() &&
                                        static_cast<unsigned char>(text[i + 1]) < 0xBA);
    glyph.hangul = lead >= 0xEA && lead <= 0xED;
    if (i + glyph.length > text.size())
        glyph.length = text.size() - i;
    return glyph;
}

// Pieces that may not be split: a word between spaces, or one Chinese or Japanese character;
// each keeps whether a space came before it.
struct Piece {
    std::string text;
    float width = 0;  // in em
    bool spaceBefore = false;
};

std::vector<Piece> Pieces(std::string_view line) {
    std::vector<Piece> pieces;
    bool space = false;
    bool inWord = false;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == ' ') {
            space = true;
            inWord = false;
            ++i;
            continue;
        }
        const Glyph glyph = GlyphAt(line, i);
        const std::string_view chars = line.substr(i, glyph.length);
        const bool breakable = glyph.wide && !glyph.hangul;
        if (breakable || !inWord) {
            pieces.push_back({std::string(chars), 0, space});
            space = false;
        } else {
            pieces.back().text += chars;
        }
        pieces.back().width += glyph.wide ? kWideEm : kLatinEm;
        inWord = !breakable;
        i += glyph.length;
    }
    return pieces;
}

}  // namespace

std::string WrapToWidth(std::string_view text, int fontSize, float width) {
    const float limit = fontSize > 0 ? width / static_cast<float>(fontSize) : 0;
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        float used = 0;
        bool lineStart = true;
        for (const Piece& piece : Pieces(text.substr(start, end - start))) {
            const float gap = piece.spaceBefore && !lineStart ? kLatinEm / 2 : 0;
            if (!lineStart && used + gap + piece.width > limit) {
                out += '\n';
                used = 0;
                lineStart = true;
            }
            if (!lineStart && piece.spaceBefore)
                out += ' ';
            out += piece.text;
            used += (lineStart ? 0 : gap) + piece.width;
            lineStart = false;
        }
        if (end >= text.size())
            break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

float EstimatedLineWidth(std::string_view text, int fontSize) {
    float em = 0;
    for (size_t i = 0; i < text.size();) {
        const Glyph glyph = GlyphAt(text, i);
        em += glyph.wide ? 1.0f : (text[i] == '.' || text[i] == ' ') ? 0.25f : 0.55f;
        i += glyph.length;
    }
    return em * static_cast<float>(fontSize);
}
