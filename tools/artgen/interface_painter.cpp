/*
 * Turns a sprite name and a pixel size into a finished picture in one skin's style. Paint looks
 * the name up in a table of closures and runs the one that matches; the painter behind it makes
 * its own canvas, builds shapes in pixel coordinates and layers them from back to front. The skin
 * look supplies palette, body shading and glyph rendering, so the geometry stays the same while
 * the finish changes. The text renderer serves only the "AD" lettering, and the brick painter only
 * the store card's preview. No state is kept between calls.
 */
#include "tools/artgen/interface_painter.h"

#include <functional>
#include <utility>
#include <vector>

#include "tools/artgen/icon_shapes.h"

namespace artgen {
namespace {

// The margin is 14% of the width on both axes, so a 100 by 100 icon is drawn in a 72 by 72 box
// starting at (14, 14).
Rect IconBox(int w, int h) {
    return Rect{0, 0, float(w), float(h)}.Inset(w * 0.14f);
}

}  // namespace

// The name must match an entry exactly, including case. The table is rebuilt on each call, but its
// entries are only closures, so nothing is painted except the picture asked for.
std::optional<Canvas> InterfacePainter::Paint(std::string_view name, int w, int h) const {
    using Painter = std::function<Canvas()>;
    const Rect box = IconBox(w, h);
    // The inner closure copies the glyph pointer, because that parameter is gone once icon
    // returns. The table's other closures may capture by reference, since they run before Paint
    // does.
    auto icon = [&](Shape (*glyph)(Rect)) { return [=, this] { return Icon(glyph(box), w, h); }; };
    const std::pair<std::string_view, Painter> painters[] = {
        {"Coin", [&] { return Coin(w, h); }},
        {"ButtonWide", [&] { return WideButton(w, h); }},
        {"ButtonRound", [&] { return RoundButton(w, h, look_.Colors().roundButton); }},
        {"ClockDisc", [&] { return RoundButton(w, h, look_.Colors().button); }},
        {"Panel", [&] { return Panel(w, h); }},
        {"PanelSmall", [&] { return Panel(w, h); }},
        {"Background", [&] { return Backdrop(w, h); }},
        {"IconGear", icon(GearIcon)},
        {"IconSoundOn", icon(SoundOnIcon)},
        {"IconSoundOff", icon(SoundOffIcon)},
        {"IconShare", icon(ShareIcon)},
        {"IconRestart", icon(RestartIcon)},
        {"IconHome", icon(HomeIcon)},
        {"IconPlay", icon(PlayIcon)},
        {"IconPause", icon(PauseIcon)},
        {"IconVideo", icon(VideoIcon)},
        {"IconNoAds", [&] { return NoAds(w, h); }},
        {"IconShake", icon(ShakeIcon)},
        {"IconNoShake", icon(NoShakeIcon)},
        {"IconClose", icon(CloseIcon)},
        {"IconCheck", icon(CheckIcon)},
        {"IconSliders", icon(SlidersIcon)},
        {"IconHint", icon(HintIcon)},
        {"StarOn", [&] { return StarBadge(true, w, h); }},
        {"StarOff", [&] { return StarBadge(false, w, h); }},
        {"Finger", [&] { return Finger(w, h); }},
        {"TutorialHighlight", [&] { return Highlight(w, h); }},
        {"StoreCard", [&] { return StoreCard(w, h); }},
        {"StoreUseIcon", [&] { return StoreUseIcon(w, h); }},
        {"RedDot", [&] { return RedDot(w, h, true); }},
        {"AlertDisc", [&] { return RedDot(w, h, false); }},
        {"BottomLine", [&] { return BottomLine(w, h); }},
    };
    for (const auto& [spriteName, painter] : painters) {
        if (spriteName == name) {
            return painter();
        }
    }
    return std::nullopt;
}

Canvas InterfacePainter::Coin(int w, int h) const {
    Canvas canvas(w, h);
    const Color gold = look_.Colors().gold;
    // The centre sits 2 pixels above the middle to leave room below for a lip or shadow. At 100 by
    // 100 the coin spans y 6 to 90, and a 4 pixel lip ends at 94.
    const Vec2 c{w / 2.0f, h / 2.0f - 2};
    const float r = w * 0.42f;
    // The number given to Hand is a seed for looks that wobble their outlines, such as the
    // notebook. The closing 0 is the brick tier, which strengthens glow in some looks; interface
    // bodies stay at the lowest.
    look_.PaintBody(canvas, look_.Hand(Circle(c, r), 3), gold, Body::Coin, 0);
    const Color emboss = Darken(gold, 0.3f);
    look_.PaintGlyph(canvas,
                     Mask::Of(look_.Hand(Outline(Circle(c, r * 0.74f), r * 0.07f), 4), w, h),
                     WithAlpha(emboss, 0.7f), gold);
    // The face struck on it: two eyes and a smile, so a coin reads as a coin, not a dot.
    const Shape eyes = Union(Ellipse({c.x - r * 0.24f, c.y - r * 0.14f}, r * 0.09f, r * 0.15f),
                             Ellipse({c.x + r * 0.24f, c.y - r * 0.14f}, r * 0.09f, r * 0.15f));
    // With y growing downwards, angles from 0.2 to 0.8 of pi lie on the lower half of the circle,
    // which makes the arc a smile.
    const Shape smile = Arc({c.x, c.y - r * 0.02f}, r * 0.38f, r * 0.1f, 0.2f * kPi, 0.8f * kPi);
    look_.PaintGlyph(canvas, Mask::Of(look_.Hand(Union(eyes, smile), 5), w, h), emboss, gold);
    // A glint on the rim.
    const Shape glint = Star({c.x - r * 0.5f, c.y - r * 0.52f}, r * 0.2f, r * 0.05f, 4);
    // Filled directly rather than through the look, so the glint gets no glow, shadow or wobble in
    // any skin.
    canvas.Fill(glint, Color{1, 1, 1, 0.9f});
    return canvas;
}

Canvas InterfacePainter::WideButton(int w, int h) const {
    Canvas canvas(w, h);
    // Holding back 8 pixels before the inset leaves 14 below the face and 6 above, which makes
    // room for a lip and shadow. At a height of 100 the face is 80 tall.
    const Rect face = Rect{0, 0, float(w), float(h) - 8}.Inset(6);
    look_.PaintBody(canvas,
                    look_.Hand(RoundedRect(face, look_.CornerRadius(Body::Button, face.h)), 6),
                    look_.Colors().button, Body::Button, 0);
    return canvas;
}

// A round button in `colour`: the round buttons' own, or (for a figure in the wide buttons'
// text colour, such as the continue countdown) the wide buttons'.
Canvas InterfacePainter::RoundButton(int w, int h, Color colour) const {
    Canvas canvas(w, h);
    // The radius follows the width alone, so the picture should be square; a much shorter height
    // would cut the circle off.
    const float r = w * 0.44f;
    look_.PaintBody(canvas, look_.Hand(Circle({w / 2.0f, h / 2.0f - 3}, r), 8), colour,
                    Body::Button, 0);
    return canvas;
}

Canvas InterfacePainter::Panel(int w, int h) const {
    Canvas canvas(w, h);
    // The inset is larger than a wide button's because looks give panels softer, wider shadows.
    const Rect face = Rect{0, 0, float(w), float(h) - 8}.Inset(10);
    look_.PaintBody(canvas,
                    look_.Hand(RoundedRect(face, look_.CornerRadius(Body::Panel, face.h)), 2),
                    look_.Colors().panel, Body::Panel, 0);
    return canvas;
}

Canvas InterfacePainter::Backdrop(int w, int h) const {
    Canvas canvas(w, h);
    look_.PaintBackdrop(canvas);
    return canvas;
}

Canvas InterfacePainter::Icon(const Shape& glyph, int w, int h) const {
    Canvas canvas(w, h);
    // The accent is the round button colour, as that is the ground the icon is meant for; looks
    // tint the glyph's shadow or glow with it.
    look_.PaintGlyph(canvas, Mask::Of(look_.Hand(glyph, 11), w, h), look_.Colors().iconInk,
                     look_.Colors().roundButton);
    return canvas;
}

Canvas InterfacePainter::NoAds(int w, int h) const {
    Canvas canvas(w, h);
    const Rect box = IconBox(w, h);
    const Shape sign = look_.Hand(NoAdsSign(box), 12);
    // A badge: a disc of icon ink with the letters cut in the button's colour and the red sign
    // over it, so the sign reads on any button whatever the red.
    const Shape disc = Circle({box.x + box.w / 2, box.y + box.h / 2}, box.w * 0.47f);
    const Rect letters{box.x + box.w * 0.24f, box.y + box.h * 0.32f, box.w * 0.52f, box.h * 0.36f};
    // Cutting away a sign grown by 1.5 pixels leaves a thin line of disc colour between the
    // letters and the red, so they don't run together.
    const Mask ad = text_.Fit("AD", letters, w, h).Minus(Mask::Of(Inflate(sign, 1.5f), w, h));
    look_.PaintGlyph(canvas, Mask::Of(disc, w, h), look_.Colors().iconInk,
                     look_.Colors().roundButton);
    canvas.Draw(ad, look_.Colors().roundButton);
    // The sign goes on last so that its slash crosses the lettering.
    canvas.Draw(Mask::Of(sign, w, h), look_.Colors().alert);
    return canvas;
}

Canvas InterfacePainter::StarBadge(bool lit, int w, int h) const {
    Canvas canvas(w, h);
    // Lit and unlit stars share this box and the same seed, so swapping one for the other changes
    // the colour and not the outline.
    const Rect box = Rect{0, 0, float(w), float(h) - 4}.Inset(w * 0.06f);
    const Palette& colors = look_.Colors();
    look_.PaintBody(canvas, look_.Hand(StarIcon(box), 13), lit ? colors.gold : colors.muted,
                    Body::Coin, 0);
    return canvas;
}

Canvas InterfacePainter::Finger(int w, int h) const {
    Canvas canvas(w, h);
    const Shape hand =
        look_.Hand(PointingHand(Rect{0, 0, float(w), float(h)}.Inset(w * 0.06f)), 14);
    // The outline grows by 3.5% of the width inside a 6% margin, so it stays on the canvas with
    // 2.5% to spare.
    const Mask outline = Mask::Of(Inflate(hand, w * 0.035f), w, h);
    DropShadow(canvas, outline, 2, 4, 5, {0, 0, 0, 0.3f});
    const Color ink = look_.Colors().ink;
    // The hand is nearly white, so a light ink, like the night skin's, would lose its edge; a
    // fixed dark colour replaces it. A dark ink, like the notebook's, is used as it is.
    canvas.Draw(outline, Luminance(ink) > 0.3f ? Hex("#2b2438") : ink);
    canvas.Draw(Mask::Of(hand, w, h), LinearGradient({0, 0}, {1, 1, 1, 1}, {float(w), float(h)},
                                                     {0.88f, 0.9f, 0.94f, 1}));
    return canvas;
}

Canvas InterfacePainter::Highlight(int w, int h) const {
    Canvas canvas(w, h);
    const Vec2 c{w / 2.0f, h / 2.0f};
    const float r = w * 0.38f;
    const Color glow = Lighten(look_.Colors().gold, 0.2f);
    // The glow is clear at the centre and reaches 22% at the ring, which keeps whatever is being
    // pointed out visible.
    canvas.Fill(Circle(c, r), RadialGradient(c, r, WithAlpha(glow, 0.0f), WithAlpha(glow, 0.22f)));
    look_.PaintGlyph(canvas, Mask::Of(look_.Hand(Outline(Circle(c, r), w * 0.035f), 15), w, h),
                     Lighten(glow, 0.5f), glow);
    return canvas;
}

Canvas InterfacePainter::StoreCard(int w, int h) const {
    Canvas canvas(w, h);
    const Palette& colors = look_.Colors();
    const Rect face = Rect{0, 0, float(w), float(h) - 8}.Inset(8);
    // The corner radius is taken from the width here, the shorter side of a portrait card, where
    // buttons and panels use the height.
    look_.PaintBody(canvas,
                    look_.Hand(RoundedRect(face, look_.CornerRadius(Body::Card, face.w)), 16),
                    colors.panel, Body::Card, 0);
    // The preview window shows the skin's backdrop with a few of its bricks.
    const float side = face.w - 32;
    const Rect window{face.x + 16, face.y + 16, side, side};
    const Shape windowShape = look_.Hand(RoundedRect(window, 22), 17);
    // The backdrop is painted at full card size and read back at the same pixel positions, so the
    // window shows a crop of it, not a shrunken copy.
    Canvas backdrop(w, h);
    look_.PaintBackdrop(backdrop);
    canvas.Draw(Mask::Of(windowShape, w, h),
                [&](Vec2 p) { return backdrop.At(int(p.x), int(p.y)); });
    canvas.Draw(Mask::Of(Outline(windowShape, 3), w, h), WithAlpha(colors.ink, 0.35f));
    const int values[4] = {2, 16, 256, 2048};
    // Two cells and three gaps of 12 fill the window: a side of 252 gives cells of 108.
    const float cell = (side - 36) / 2;
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the integer quotient the row, so 2 and 16 are on top,
        // 256 and 2048 below.
        const Rect dest{window.x + 12 + (i % 2) * (cell + 12),
                        window.y + 12 + (i / 2) * (cell + 12), cell, cell};
        canvas.DrawImage(bricks_.Paint(values[i]), dest);
    }
    // Badge below the window, where the card's name would sit.
    const Vec2 badge{face.Centre().x, (window.y + side + face.y + face.h) / 2};
    // The space under the window works out to h - w + 8, so the card must be portrait. At 300 by
    // 400 it is 108, giving a radius of about 37.
    const float br = (face.y + face.h - window.y - side) * 0.34f;
    look_.PaintBody(canvas, look_.Hand(Circle(badge, br), 18), colors.button, Body::Coin, 0);
    // Half a side of 0.7 radii puts the box's corners at 0.99 radii, just inside the disc.
    const Rect emblemBox{badge.x - br * 0.7f, badge.y - br * 0.7f, br * 1.4f, br * 1.4f};
    look_.PaintGlyph(canvas, Mask::Of(look_.Emblem(emblemBox), w, h), colors.iconInk,
                     colors.button);
    return canvas;
}

Canvas InterfacePainter::StoreUseIcon(int w, int h) const {
    Canvas canvas(w, h);
    const Palette& colors = look_.Colors();
    const Vec2 c{w / 2.0f, h / 2.0f - 1};
    const float r = w * 0.42f;
    look_.PaintBody(canvas, look_.Hand(Circle(c, r), 19), colors.button, Body::Coin, 0);
    const Rect box{c.x - r * 0.68f, c.y - r * 0.68f, r * 1.36f, r * 1.36f};
    look_.PaintGlyph(canvas, Mask::Of(look_.Emblem(box), w, h), colors.iconInk, colors.button);
    return canvas;
}

Canvas InterfacePainter::RedDot(int w, int h, bool mark) const {
    Canvas canvas(w, h);
    const Vec2 c{w / 2.0f, h / 2.0f};
    // The rim reaches 0.44 of the width and the disc 0.34, which leaves a white ring a tenth of
    // the width thick.
    const Mask rim = Mask::Of(Circle(c, w * 0.44f), w, h);
    DropShadow(canvas, rim, 0, 1, 2, {0, 0, 0, 0.35f});
    canvas.Draw(rim, Color{1, 1, 1, 1});
    // The plain disc is a shade deeper, so a white figure on it reads.
    const Color alert = mark ? look_.Colors().alert : Darken(look_.Colors().alert, 0.22f);
    canvas.Fill(Circle(c, w * 0.34f),
                LinearGradient({0, 0}, Lighten(alert, 0.25f), {0, float(h)}, alert));
    // The badge's exclamation mark shows its swing (a plain disc looks the same at any angle);
    // the plain disc is a ground for a figure of its own.
    if (!mark)
        return canvas;
    const float r = w * 0.34f;
    canvas.Fill(Union(Capsule({c.x, c.y - r * 0.55f}, {c.x, c.y + r * 0.12f}, r * 0.14f),
                      Circle({c.x, c.y + r * 0.5f}, r * 0.15f)),
                Color{1, 1, 1, 1});
    return canvas;
}

Canvas InterfacePainter::BottomLine(int w, int h) const {
    // A band of warning dashes in the skin's alert colour on a dark-edged light core, so it
    // shows on pale paper and on a night sky alike.
    Canvas canvas(w, h);
    const Color alert = look_.Colors().alert;
    const float mid = h / 2.0f;
    const Mask band = Mask::Of(RoundedRect({2, mid - 5, w - 4.0f, 10}, 5), w, h);
    Glow(canvas, band, 6, alert, 0.45f);
    canvas.Draw(band, Darken(alert, 0.55f));
    // Inset by 1.5 pixels all round, so that much of the dark band stays visible as the edge.
    canvas.Draw(Mask::Of(RoundedRect({3.5f, mid - 3.5f, w - 7.0f, 7}, 3.5f), w, h),
                Lighten(alert, 0.75f));
    std::vector<Shape> dashes;
    // Dashes are 18 long with gaps of 12, and one that would come within 4 pixels of the right end
    // is left out whole. A width of 100 gets three, at 8, 38 and 68.
    for (float x = 8; x + 18 < w - 4; x += 30) {
        dashes.push_back(RoundedRect({x, mid - 3.5f, 18, 7}, 3.5f));
    }
    canvas.Fill(Union(dashes), alert);
    return canvas;
}

}  // namespace artgen
