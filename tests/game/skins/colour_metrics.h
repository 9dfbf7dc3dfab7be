/*
 * Turns 8-bit sRGB colours into plain numbers that a test can hold against a threshold. Both
 * measures first undo the sRGB curve; the contrast ratio then weighs the linear channels into one
 * luminance, while the colour difference needs two L*a*b* points made beforehand. Nothing here
 * keeps state, so calls may come in any order.
 */
#pragma once

#include <algorithm>
#include <cmath>

// Colour measures for the readability checks: the WCAG 2 contrast ratio and the CIEDE2000
// colour difference, on 8-bit sRGB colours.
namespace colour_metrics {

struct Rgb8 {
    int r = 0, g = 0, b = 0;
};

// Expects 0..255 and clamps nothing. Channel 10 (0.0392) takes the straight segment and gives
// about 0.0030; channel 11 (0.0431) is the first to take the power curve.
inline double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// WCAG 2 relative luminance (the 0.04045 threshold of sRGB; WCAG's 0.03928 differs by nothing
// at 8 bits).
inline double RelativeLuminance(Rgb8 c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

// The lighter colour always goes on top, so argument order does not matter. Black against white
// gives 1.05 / 0.05 = 21, equal colours give 1.
inline double ContrastRatio(Rgb8 a, Rgb8 b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Lab {
    double L = 0, a = 0, b = 0;
};

// CIE L*a*b* under D65 from linear-light sRGB channels (0..1).
inline Lab LabFromLinear(double r, double g, double b) {
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    // The straight line takes over near zero, where the cube root would be too steep. It makes
    // f(0) = 16 / 116, so black comes out at L = 0.
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline Lab LabOf(Rgb8 c) {
    return LabFromLinear(Linear(c.r), Linear(c.g), Linear(c.b));
}

// CIEDE2000 difference (Sharma, Wu and Dalal's formulation, kL = kC = kH = 1).
inline double Ciede2000(Lab p, Lab q) {
    constexpr double kPi = 3.14159265358979323846;
    auto deg = [](double rad) { return rad * 180 / kPi; };
    auto rad = [](double d) { return d * kPi / 180; };
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cBar7 = std::pow((c1 + c2) / 2, 7);
    // Stretches a for greyish pairs: g is 0.5 at zero chroma and fades towards 0 as chroma passes
    // 25.
    const double g = 0.5 * (1 - std::sqrt(cBar7 / (cBar7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
    auto hue = [&](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L, dC = cp2 - cp1;
    double dh = 0;
    // A grey has no meaningful hue, so its hue difference stays 0. Otherwise the short way round
    // the circle counts: 350 to 10 gives -340, then 20.
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2));
    const double lBar = (p.L + q.L) / 2, cBar = (cp1 + cp2) / 2;
    double hBar = h1 + h2;
    // The mean must lie on the shorter arc: 350 and 10 sum to 360 and average to 0, not 180. With
    // a grey, whose hue is 0, the sum is simply the other colour's hue.
    if (cp1 * cp2 != 0) {
        if (std::fabs(h1 - h2) <= 180)
            hBar = (h1 + h2) / 2;
        else
            hBar = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(rad(hBar - 30)) + 0.24 * std::cos(rad(2 * hBar)) +
                     0.32 * std::cos(rad(3 * hBar + 6)) - 0.20 * std::cos(rad(4 * hBar - 63));
    const double dTheta = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
    const double cBarP7 = std::pow(cBar, 7);
    const double rC = 2 * std::sqrt(cBarP7 / (cBarP7 + std::pow(25.0, 7)));
    const double sL = 1 + 0.015 * std::pow(lBar - 50, 2) / std::sqrt(20 + std::pow(lBar - 50, 2));
    const double sC = 1 + 0.045 * cBar;
    const double sH = 1 + 0.015 * cBar * t;
    // Couples the chroma and hue terms; it matters only for strong colours with a mean hue near
    // 275 degrees.
    const double rT = -std::sin(rad(2 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) +
                     rT * (dC / sC) * (dH / sH));
}

}  // namespace colour_metrics
