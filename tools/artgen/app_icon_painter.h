#pragma once

#include <filesystem>

#include "tools/artgen/asset_generator.h"
#include "tools/artgen/canvas.h"
#include "tools/artgen/skin_look.h"
#include "tools/artgen/text_renderer.h"

namespace artgen {

// How the icon's backdrop meets its edge: a rounded square with clear corners for launchers
// that show icons as they are, or full-bleed for launchers that cut their own mask
// ("maskable": everything that matters stays inside the central circle of 80 % diameter).
enum class IconShape { Rounded, Maskable };

// The icon's backdrop alone: the purple square with its warm glow.
Canvas PaintAppIconBackdrop(int size, IconShape shape);

// The home-screen icon of the installed web page: a 2048 brick in the default skin's look, in
// front of a 2 and a 4, on the title lettering's purple.
Canvas PaintAppIcon(const SkinLook& look, const TextRenderer& digits, int size, IconShape shape);

// Writes OUT_DIR/Icons/icon-<size>.png and maskable-<size>.png for 192 and 512 pixels, the
// sizes the web manifest lists.
void WriteAppIcons(const std::filesystem::path& outDir, const TextRenderer& digits,
                   GeneratorReport& out);

}  // namespace artgen
