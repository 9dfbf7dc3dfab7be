#pragma once

#include <memory>
#include <string_view>

#include "tools/artgen/skin_look.h"

namespace artgen {

// The look of a skin folder name; null for a name without one.
std::unique_ptr<SkinLook> MakeLook(std::string_view skin);

std::unique_ptr<SkinLook> MakeDayLook();
std::unique_ptr<SkinLook> MakeNightLook();
std::unique_ptr<SkinLook> MakeNeonLook();
std::unique_ptr<SkinLook> MakeNotebookLook();
std::unique_ptr<SkinLook> MakeCoolSummerLook();
std::unique_ptr<SkinLook> MakeOuterSpaceLook();
std::unique_ptr<SkinLook> MakeWoodenLook();

}  // namespace artgen
