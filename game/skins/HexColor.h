#pragma once

#include <string_view>

#include "engine/base/math.h"

namespace tool {

// A colour text, "#" followed by RGB, RGBA, RRGGBB or RRGGBBAA hexadecimal digits (either
// case; alpha full when absent), as a colour. Anything else logs " error color translate faild"
// through DebugManager and gives opaque white.
engine::Color HexcolorTofloat(std::string_view hexStr);

}  // namespace tool
