#pragma once

#include <string>
#include <string_view>

// Breaks `text` into lines (at spaces, or between CJK characters) so that each line's
// estimated width at `fontSize` stays within `width` canvas units; existing line breaks stay.
// The estimate takes a Latin character as 0.56 em and a CJK or Hangul one as a full em, so a
// line may come out a little narrower than the width, never wider for the interface font.
std::string WrapToWidth(std::string_view text, int fontSize, float width);

// The estimated width of one line of `text` at `fontSize`, for centring text whose box cannot be
// measured: a Latin letter 0.55 em, a dot or space 0.25 em, a CJK or Hangul character 1 em.
float EstimatedLineWidth(std::string_view text, int fontSize);
