// Home-screen icons of the web page: the sizes the manifest lists, clear corners on the rounded
// icon, and a maskable icon whose bricks stay inside the circle every launcher keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "tests/tools/artgen/generated_assets.h"
#include "tools/artgen/app_icon_painter.h"
#include "tools/artgen/looks/looks.h"

namespace artgen::test {
namespace {

int Alpha(const Image& image, int x, int y) {
    return image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
}

TEST(AppIcons, EverySizeAndShapeIsWrittenSquare) {
    for (int size : {192, 512}) {
        for (std::string prefix : {"icon-", "maskable-"}) {
            const auto path =
                GeneratedAssets() / "Icons" / (prefix + std::to_string(size) + ".png");
            const std::optional<Image> image = LoadImage(path);
            ASSERT_TRUE(image) << path;
            EXPECT_EQ(image->width, size) << path;
            EXPECT_EQ(image->height, size) << path;
        }
    }
}

TEST(AppIcons, MaskableIsOpaqueEdgeToEdgeAndRoundedHasClearCorners) {
    const std::optional<Image> maskable = LoadImage(GeneratedAssets() / "Icons/maskable-192.png");
    const std::optional<Image> rounded = LoadImage(GeneratedAssets() / "Icons/icon-192.png");
    ASSERT_TRUE(maskable && rounded);
    for (int y = 0; y < 192; ++y) {
        for (int x = 0; x < 192; ++x) {
            ASSERT_EQ(Alpha(*maskable, x, y), 255) << x << "," << y;
        }
    }
    for (auto [x, y] : {std::pair{0, 0}, {191, 0}, {0, 191}, {191, 191}}) {
        EXPECT_EQ(Alpha(*rounded, x, y), 0) << x << "," << y;
    }
    EXPECT_EQ(Alpha(*rounded, 96, 96), 255);
    EXPECT_EQ(Alpha(*rounded, 96, 2), 255);  // the edges' middles are filled
}

// A launcher may cut everything outside the central circle of 80 % diameter: there the icon
// must be its plain backdrop, and the bricks must show inside it.
TEST(AppIcons, MaskableBricksStayInsideTheSafeCircle) {
    std::string error;
    const auto digits = TextRenderer::Open(ARTGEN_TEST_FONT, 2, error);
    ASSERT_TRUE(digits) << error;
    const auto look = MakeDayLook();
    constexpr int kSize = 192;
    const Canvas icon = PaintAppIcon(*look, *digits, kSize, IconShape::Maskable);
    const Canvas backdrop = PaintAppIconBackdrop(kSize, IconShape::Maskable);
    int changedInside = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float r = std::hypot(x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f);
            const Color a = icon.At(x, y);
            const Color b = backdrop.At(x, y);
            const float diff = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            if (r > kSize * 0.4f) {
                ASSERT_LT(diff, 0.02f)
                    << "brick paint outside the safe circle at " << x << "," << y;
            } else if (diff > 0.1f) {
                ++changedInside;
            }
        }
    }
    EXPECT_GT(changedInside, kSize * kSize / 5);
}

}  // namespace
}  // namespace artgen::test
