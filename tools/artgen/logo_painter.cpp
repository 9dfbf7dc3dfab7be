/*
 * Fits a title into a canvas and paints it from back to front: soft shadow, lowered dark rim, the
 * rim itself, gradient letters, then a glint.
 */
#include "tools/artgen/logo_painter.h"

namespace artgen {

Canvas PaintLogo(const TextRenderer& face, std::string_view title, int width, int height) {
    Canvas canvas(width, height);
    const int outline = height / 16;
    // The margin leaves room for the rim around the letters; at height 160 the outline is 10 and
    // the inset 22.
    const Rect box = Rect{0, 0, float(width), float(height)}.Inset(outline * 2.2f);
    const Mask letters = face.Fit(title, box, width, height);
    const Mask rim = face.FitOutline(title, box, width, height, outline);
    const Rect ink = letters.Bounds();
    DropShadow(canvas, rim, 0, outline * 4 / 5, outline * 0.8f, {0.1f, 0.05f, 0.2f, 0.45f});
    canvas.Draw(rim.Shifted(0, outline * 3 / 5), Hex("#2a1b4d"));
    canvas.Draw(rim, Hex("#3d2a6e"));
    canvas.Draw(letters,
                LinearGradient({0, ink.y}, Hex("#fff27a"), {0, ink.y + ink.h}, Hex("#ff7a2e")));
    // Glint on the upper edge of each stroke.
    canvas.Draw(letters.Minus(letters.Shifted(0, outline / 2)), {1, 1, 1, 0.55f});
    return canvas;
}

}  // namespace artgen
