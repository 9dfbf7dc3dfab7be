/*
 * Converts an sRGB colour to the L*a*b* value it has under normal or simulated deficient vision,
 * so colour differences can be measured as that viewer meets them. Seen makes the channels linear,
 * multiplies them by the matrix MatrixOf picks, and converts the result. Normal vision takes the
 * same path with the identity matrix, and no state is kept between calls.
 */
#pragma once

#include <algorithm>
#include <array>

#include "tests/game/skins/colour_metrics.h"

// Simulated colour-vision deficiencies: Machado, Oliveira and Fernandes (2009), severity 1,
// applied to linear-light sRGB.
namespace colour_vision {

enum class Vision { Normal, Deuteranopia, Protanopia, Tritanopia };
inline constexpr Vision kVisions[] = {Vision::Normal, Vision::Deuteranopia, Vision::Protanopia,
                                      Vision::Tritanopia};

inline const char* Name(Vision vision) {
    switch (vision) {
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Tritanopia:
            return "tritanopia";
        case Vision::Normal:
            break;
    }
    return "normal";
}

using Matrix = std::array<std::array<double, 3>, 3>;

// Each row sums to 1 within rounding, so greys stay grey and only hues shift.
inline Matrix MatrixOf(Vision vision) {
    switch (vision) {
        case Vision::Deuteranopia:
            return {{{0.367322, 0.860646, -0.227968},
                     {0.280085, 0.672501, 0.047413},
                     {-0.011820, 0.042940, 0.968881}}};
        case Vision::Protanopia:
            return {{{0.152286, 1.052583, -0.204868},
                     {0.114503, 0.786281, 0.099216},
                     {-0.003882, -0.048116, 1.051998}}};
        case Vision::Tritanopia:
            return {{{1.255528, -0.076749, -0.178779},
                     {-0.078411, 0.930809, 0.147602},
                     {0.004733, 0.691367, 0.303900}}};
        case Vision::Normal:
            break;
    }
    return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

// The colour as the vision sees it, in L*a*b*.
inline colour_metrics::Lab Seen(colour_metrics::Rgb8 c, Vision vision) {
    const Matrix m = MatrixOf(vision);
    const double in[3] = {colour_metrics::Linear(c.r), colour_metrics::Linear(c.g),
                          colour_metrics::Linear(c.b)};
    double out[3];
    // The product can leave the 0 to 1 range, so each channel is clamped before conversion: pure
    // red (1, 0, 0) under protanopia gives 0.152, 0.115 and -0.004, and the last becomes 0.
    for (int row = 0; row < 3; ++row)
        out[row] = std::clamp(m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2], 0.0, 1.0);
    return colour_metrics::LabFromLinear(out[0], out[1], out[2]);
}

}  // namespace colour_vision
