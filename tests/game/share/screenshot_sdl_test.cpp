// The screenshot through SDL's offscreen window: the file holds the drawn board.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_screen_capture.h"
#include "engine/scene/image.h"
#include "game/share/ScreenshotFile.h"
#include "game/skins/ConfigeManager.h"

namespace {

// The defaulted comparison lets EXPECT_EQ compare whole colours. Alpha is left out.
struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The pixel at (x, y) of a PNG file.
Rgb PixelOfFile(const std::string& path, int x, int y) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    // EXPECT_NE records the failure but does not leave the function, so the null surface must be
    // caught here. No 8-bit pixel can equal -1, so the caller's comparison fails too.
    if (loaded == nullptr)
        return {-1, -1, -1};
    // RGBA32 puts the bytes in the order R, G, B, A on any machine, which the p[0] to p[2] reads
    // rely on. Rows are stepped by pitch because they may be padded beyond width * 4.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    const Rgb pixel{p[0], p[1], p[2]};
    SDL_FreeSurface(rgba);
    return pixel;
}

TEST(ScreenshotInTheWindow, TwoRoundsInARowLeaveTheSecondBoardInTheFile) {
    engine::SdlBackendOptions options;
    options.offscreen = true;
    std::string error;
    auto backend = engine::SdlBackend::Create(options, error);
    ASSERT_NE(backend, nullptr) << error;
    engine::SdlScreenCapture capture(*backend);
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tumblorax-share-sdl-XXXXXX").string();
    const std::filesystem::path dataDir = mkdtemp(pattern.data());
    {
        // The inner block destroys the app before its data directory is deleted, while the backend
        // and capture it uses outlive it.
        engine::App app(*backend, 1);
        app.Services().capture = &capture;
        app.Services().dataDirectory = dataDir.string();
        auto& config = app.GetScene().CreateObject("Main").AddComponent<ConfigeManager>();
        // The first round's board fills the upper half; the second's the lower half.
        engine::SceneObject& board = app.GetScene().CreateObject("Board");
        auto& image = board.AddComponent<engine::Image>();
        image.size = {640, 568};
        image.color = {1, 0, 0, 1};
        // The frame is 640 by 1136 with the origin at its centre and y pointing up. A picture 568
        // high centred at +284 covers file rows 0 to 567, so row 100 is inside it; at -284 it
        // covers the rest, including row 1000.
        board.SetLocalPosition({0, 284, 0});

        int calls = 0;
        config.CaptureScreenshot([&] { ++calls; });
        app.RunFrame();
        const std::string path = ScreenshotFilePath();
        WaitForScreenshotFile();  // it is written off the frame thread
        EXPECT_EQ(PixelOfFile(path, 320, 100), (Rgb{255, 0, 0}));

        image.color = {0, 0, 1, 1};
        board.SetLocalPosition({0, -284, 0});
        app.Run(5);
        config.CaptureScreenshot([&] { ++calls; });
        app.RunFrame();
        EXPECT_EQ(calls, 2);
        WaitForScreenshotFile();
        EXPECT_EQ(PixelOfFile(path, 320, 1000), (Rgb{0, 0, 255}));
        // Both rounds write to the same path, so red left in the upper half would mean the first
        // picture was still there.
        EXPECT_NE(PixelOfFile(path, 320, 100), (Rgb{255, 0, 0}));
        ASSERT_NE(config.WinTexture(), nullptr);
        EXPECT_EQ(config.WinTexture()->width, 640);
        EXPECT_EQ(config.WinTexture()->height, 1136);
    }
    std::filesystem::remove_all(dataDir);
}

}  // namespace
