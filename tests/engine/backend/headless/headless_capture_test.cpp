/*
 * Checks the screen capture used when nothing is drawn to a window: the blank frame it hands out
 * and the PNG files it writes. Saved files are read back with SDL_image, a separate decoder, so a
 * mistake in the writer cannot hide behind a matching one in a reader.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "engine/assets/sprite.h"
#include "engine/backend/headless/headless_capture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_path.h"

namespace engine {
namespace {

TEST(HeadlessCapture, FrameIsATenthOfTheCanvasOpaqueBlack) {
    HeadlessScreenCapture capture;
    const auto frame = capture.CaptureFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, 64);
    // A tenth of a canvas 1136 high is 113.6, cut down to 113.
    EXPECT_EQ(frame->height, 113);
    ASSERT_EQ(frame->rgba.size(), 64u * 113 * 4);
    EXPECT_EQ(frame->rgba[0], 0);
    EXPECT_EQ(frame->rgba[3], 255);
    EXPECT_EQ(capture.CaptureCount(), 1);
}

TEST(HeadlessCapture, SavedPngLoadsWithTheSamePixels) {
    // Larger than one stored deflate block, with distinct rows and columns.
    Sprite sprite;
    // 150 x 120 x 4 is 72000 bytes, above the 65535 that one stored block can hold.
    sprite.width = 150, sprite.height = 120;
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            sprite.rgba.insert(sprite.rgba.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                                   static_cast<uint8_t>(x ^ y), 200});
        }
    }
    HeadlessScreenCapture capture;
    const testing_support::TempPath file("capture.png");
    ASSERT_TRUE(capture.SavePng(sprite, file.String()));

    SDL_Surface* loaded = IMG_Load(file.Path().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The decoder chooses its own pixel format; RGBA32 puts the bytes in the order red, green,
    // blue, alpha on any machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(rgba->w, 150);
    ASSERT_EQ(rgba->h, 120);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch, since SDL may pad them beyond width x 4 bytes.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        ASSERT_TRUE(std::equal(row, row + 150 * 4, sprite.rgba.begin() + y * 150 * 4)) << y;
    }
    SDL_FreeSurface(rgba);
}

TEST(HeadlessCapture, SavingFailsCleanlyWithALoggedReason) {
    HeadlessScreenCapture capture;
    const auto frame = capture.CaptureFrame();
    testing_support::LogCapture log;
    EXPECT_FALSE(capture.SavePng(*frame, "/nonexistent-dir/shot.png"));
    Sprite broken;
    broken.width = 4, broken.height = 4;
    // A 4 x 4 picture needs 64 bytes, so three cannot fill it.
    broken.rgba.assign(3, 0);
    const testing_support::TempPath file("broken.png");
    EXPECT_FALSE(capture.SavePng(broken, file.String()));
    EXPECT_EQ(log.At(log::Level::Error).size(), 2u);
}

}  // namespace
}  // namespace engine
