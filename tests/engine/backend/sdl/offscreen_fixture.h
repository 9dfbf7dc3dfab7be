#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_screen_capture.h"
#include "engine/render/scene_draw_list.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/text_label.h"

namespace engine::testing_sdl {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Channels within `tolerance` of each other (linear filtering and rounding move edges a bit).
inline bool Near(const Rgba& a, const Rgba& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// Pixels read back from the renderer, top row first.
struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Rgba At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// An offscreen backend of the given window size with a scene to draw.
class OffscreenTest : public ::testing::Test {
  protected:
    static constexpr Rgba kBlack{0, 0, 0, 255};
    static constexpr Rgba kRed{255, 0, 0, 255};
    static constexpr Rgba kGreen{0, 255, 0, 255};
    static constexpr Rgba kBlue{0, 0, 255, 255};

    void OpenBackend(Vec2 windowSize = {640, 1136}, std::string language = "en") {
        SdlBackendOptions options;
        options.offscreen = true;
        options.offscreenWindowSize = windowSize;
        settings.language = std::move(language);
        std::string error;
        backend = SdlBackend::Create(options, error);
        ASSERT_NE(backend, nullptr) << error;
        capture = std::make_unique<SdlScreenCapture>(*backend);
    }
    void SetUp() override { OpenBackend(); }

    SceneObject& AddImage(Vec3 position, Vec2 size, Color color, SceneObject* parent = nullptr) {
        SceneObject& object = scene.CreateObject("image", parent);
        object.SetLocalPosition(position);
        Image& image = object.AddComponent<Image>();
        image.size = size;
        image.color = color;
        return object;
    }

    // Turns the scene into a list and draws it, as the frame loop does.
    void DrawScene() {
        render::BuildDrawList(scene, settings, list);
        backend->Draw(list);
    }

    // Draws the scene and reads the whole window.
    Frame DrawWindow() {
        DrawScene();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(&backend->Renderer(), &w, &h);
        Frame frame{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
        EXPECT_EQ(SDL_RenderReadPixels(&backend->Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                       frame.rgba.data(), w * 4),
                  0);
        backend->Present();
        return frame;
    }

    // Draws the scene and captures the canvas the way the game does.
    Frame DrawCanvas() {
        DrawScene();
        auto sprite = capture->CaptureFrame();
        backend->Present();
        if (!sprite)
            return {};
        return {sprite->width, sprite->height, sprite->rgba};
    }

    // The pixel under a canvas point (origin at the centre, y up) in a canvas frame of the
    // reference size.
    static Rgba AtCanvas(const Frame& frame, float x, float y) {
        return frame.At(static_cast<int>(x + 320), static_cast<int>(568 - y));
    }

    Scene scene;
    render::DrawSettings settings;
    render::DrawList list;
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<SdlScreenCapture> capture;
};

}  // namespace engine::testing_sdl
