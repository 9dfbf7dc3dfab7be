/*
 * Checks how SpriteOpacity decides whether a sprite can be drawn as fully opaque. The table-driven
 * test writes small PNG files through WritePngChunks and asks about them by path; their image data
 * is filler, so the answer has to come from the colour type and the chunk names. The last test
 * covers a missing file, pixels held in memory and a null sprite.
 */
#include "engine/render/sprite_opacity.h"

#include <gtest/gtest.h>

#include "tests/engine/render/png_chunks.h"
#include "tests/support/temp_path.h"

namespace engine::render {
namespace {

struct FileCase {
    const char* name;
    uint8_t colourType;
    std::vector<std::string> chunks;
    bool opaque;
};

// Colour types 4 and 6 carry alpha for each pixel, so they are not opaque. Types 0, 2 and 3 are
// opaque unless a tRNS chunk precedes IDAT. A file that ends before IDAT counts as not opaque,
// because transparency was not ruled out.
const FileCase kFiles[] = {
    {"Rgb", 2, {"IDAT", "IEND"}, true},
    {"Grey", 0, {"IDAT"}, true},
    {"RgbWithOtherChunksFirst", 2, {"gAMA", "pHYs", "IDAT"}, true},
    {"Rgba", 6, {"IDAT"}, false},
    {"GreyAlpha", 4, {"IDAT"}, false},
    {"RgbWithTransparentColour", 2, {"tRNS", "IDAT"}, false},
    {"Palette", 3, {"PLTE", "IDAT"}, true},
    {"PaletteWithTransparentEntries", 3, {"PLTE", "tRNS", "IDAT"}, false},
    {"CutBeforeTheImageData", 2, {}, false},
};

class SpriteFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(SpriteFiles, AreOpaqueOnlyWhenTheHeaderRulesOutTransparency) {
    const FileCase& c = GetParam();
    testing_support::TempPath file("sprite.png");
    // An ofstream does not create folders, and a failed write would go unnoticed here.
    std::filesystem::create_directories(file.Path().parent_path());
    testing_render::WritePngChunks(file.Path(), c.colourType, c.chunks);
    auto sprite = std::make_shared<Sprite>();
    sprite->filePath = file.Path().string();
    SpriteOpacity opacity;
    EXPECT_EQ(opacity.IsOpaque(sprite), c.opaque);
}

INSTANTIATE_TEST_SUITE_P(Opacity, SpriteFiles, ::testing::ValuesIn(kFiles),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SpriteOpacity, MissingFilesAndRunTimePixelsWithOneClearPixelAreNotOpaque) {
    SpriteOpacity opacity;
    auto missing = std::make_shared<Sprite>();
    missing->filePath = "/nonexistent/sprite.png";
    EXPECT_FALSE(opacity.IsOpaque(missing));

    auto frame = std::make_shared<Sprite>();
    frame->width = 2;
    frame->height = 1;
    frame->rgba = {10, 20, 30, 255, 40, 50, 60, 255};
    EXPECT_TRUE(opacity.IsOpaque(frame));
    auto holed = std::make_shared<Sprite>(*frame);
    // Byte 7 is the alpha of the second pixel (4 * 1 + 3); one step below 255 is enough to lose
    // opacity.
    holed->rgba[7] = 254;
    EXPECT_FALSE(opacity.IsOpaque(holed));
    EXPECT_FALSE(opacity.IsOpaque(nullptr));
}

}  // namespace
}  // namespace engine::render
