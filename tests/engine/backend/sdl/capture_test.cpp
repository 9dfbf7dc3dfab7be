/*
 * Checks that the drawn canvas can be read back as pixels and saved as a PNG, using the offscreen
 * backend of the shared fixture. A test adds images to the scene, draws it, captures the frame and
 * compares single pixels. Capturing comes before presenting that frame, because the render
 * target's content cannot be relied on afterwards.
 */
#include <SDL_image.h>

#include <filesystem>

#include "tests/engine/backend/sdl/offscreen_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_path.h"

namespace engine::testing_sdl {
namespace {

class Capture : public OffscreenTest {};

TEST_F(Capture, ReturnsTheDrawnCanvasAndSavesALoadablePng) {
    // The origin is the centre and y points up, so this image spans x from -320 to 0 and y from 0
    // to 568.
    AddImage({-160, 284, 0}, {320, 568}, {1, 0, 0, 1});     // top-left quarter
    AddImage({160, -284, 0}, {320, 568}, {0, 0, 1, 0.5f});  // bottom-right quarter, half alpha
    DrawScene();
    const auto frame = capture->CaptureFrame();
    backend->Present();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->width, 640);
    ASSERT_EQ(frame->height, 1136);
    const Frame pixels{frame->width, frame->height, frame->rgba};
    EXPECT_EQ(pixels.At(10, 10), kRed);
    EXPECT_EQ(pixels.At(630, 10), kBlack);
    // Blue at half alpha over black is about 128; Near allows for rounding.
    EXPECT_TRUE(Near(pixels.At(630, 1126), {0, 0, 128, 255}));

    const testing_support::TempPath file("capture.png");
    ASSERT_TRUE(capture->SavePng(*frame, file.String()));
    SDL_Surface* loaded = IMG_Load(file.Path().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // IMG_Load picks the surface format from the file, so the bytes are put in RGBA order before
    // they are compared.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 640);
    EXPECT_EQ(rgba->h, 1136);
    const auto* row = static_cast<const uint8_t*>(rgba->pixels);
    // At four bytes a pixel, bytes 40 to 43 are the pixel at x = 10 in the top row.
    EXPECT_EQ((Rgba{row[40], row[41], row[42], row[43]}), kRed);
    SDL_FreeSurface(rgba);
}

TEST_F(Capture, WiderWindowCapturesOnlyTheCanvas) {
    OpenBackend({1000, 1136});
    AddImage({0, 0, 0}, {640, 1136}, {0, 1, 0, 1});
    DrawScene();
    const auto frame = capture->CaptureFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, 640);
    const Frame pixels{frame->width, frame->height, frame->rgba};
    // The outermost columns would show a capture shifted into the bars.
    EXPECT_EQ(pixels.At(0, 500), kGreen);
    EXPECT_EQ(pixels.At(639, 500), kGreen);
}

TEST_F(Capture, ReadsAnUnchangedFrameThatWasLeftUndrawn) {
    AddImage({0, 0, 0}, {640, 1136}, {1, 0, 0, 1});
    DrawScene();
    backend->Present();
    // After a present the render target holds whatever the driver left there.
    SDL_SetRenderDrawColor(&backend->Renderer(), 0, 0, 255, 255);
    // If the capture merely read the target, the pixel below would be this blue.
    SDL_RenderClear(&backend->Renderer());
    DrawScene();  // the same picture: not drawn
    const auto frame = capture->CaptureFrame();
    backend->Present();
    ASSERT_NE(frame, nullptr);
    const Frame pixels{frame->width, frame->height, frame->rgba};
    EXPECT_EQ(pixels.At(320, 568), kRed);
}

TEST_F(Capture, SavingFailsCleanlyWithALoggedReason) {
    Sprite frame;
    frame.width = frame.height = 2;
    // 2 x 2 x 4 = 16 bytes is a valid picture, so only the path can make the first save fail.
    frame.rgba.assign(16, 200);
    testing_support::LogCapture log;
    EXPECT_FALSE(capture->SavePng(frame, "/nonexistent-dir/sub/shot.png"));
    EXPECT_TRUE(log.Has(log::Level::Error, "/nonexistent-dir/sub/shot.png"));
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-dir/sub/shot.png"));

    Sprite empty;
    const testing_support::TempPath file("empty.png");
    EXPECT_FALSE(capture->SavePng(empty, file.String()));
    frame.rgba.resize(5);
    EXPECT_FALSE(capture->SavePng(frame, file.String()));
    EXPECT_EQ(log.At(log::Level::Error).size(), 3u);
}

}  // namespace
}  // namespace engine::testing_sdl
