#pragma once

#include <SDL.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/backend.h"
#include "engine/backend/sdl/draw_list_painter.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/input/input.h"
#include "engine/render/repeated_frames.h"

namespace engine {
class Lifecycle;
}

namespace engine {

struct SdlBackendOptions {
    std::string title;
    Vec2 canvasSize{640, 1136};
    // Without a display: SDL's offscreen (else dummy) video driver, the software renderer and a
    // hidden window of `offscreenWindowSize` pixels. Frames are drawn exactly as in a window;
    // the time step is exactly one frame of the target rate, without waiting.
    bool offscreen = false;
    Vec2 offscreenWindowSize{640, 1136};
    // Seconds on a steady clock, which frame times are measured on; empty for SDL's performance
    // counter. With one, an offscreen canvas times its frames like a window (a test giving it
    // uneven frame times) instead of stepping exactly one frame.
    std::function<double()> clock;
    // Empty picks sdl::DefaultFontPath().
    std::string fontPath;
    // Around the canvas when the window's shape differs from it.
    Color letterbox{0.09f, 0.09f, 0.10f, 1};
};

// Counts that show whether textures are made again when nothing changed.
struct RenderStats {
    int spriteTexturesCreated = 0;
    int labelTexturesCreated = 0;
    size_t cachedSpriteTextures = 0;
    size_t cachedLabelTextures = 0;
};

// The desktop platform: an SDL window (or an offscreen one) showing the canvas letterboxed and
// sharp at the drawable size, the mouse or touch as the primary pointer, keys, and window
// minimise, focus and close as the app's lifecycle notifications.
class SdlBackend : public Backend {
  public:
    // Null, with the reason in `error`, when SDL or the window cannot be set up.
    static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options, std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void Poll(Input& input, Lifecycle& lifecycle) override;
    float FrameDelta(const FrameClock& clock) override;
    // The offscreen canvas steps exactly one target frame per frame, unless given a clock.
    bool FixedStep() const override { return options_.offscreen && !options_.clock; }
    bool WantsDrawList() const override { return !minimised_; }
    // A frame that would draw the picture on screen again is neither drawn nor presented.
    void Draw(const render::DrawList& list) override;
    void Present() override;
    // Draws the frame Draw left undrawn as unchanged, if it did: a screen capture reads it.
    void DrawUndrawnFrame();

    const std::string& FontPath() const { return painter_->Labels().FontPath(); }
    bool Offscreen() const { return options_.offscreen; }
    bool Minimised() const { return minimised_; }
    // Output size in pixels and the canvas fitted into it, as of the last poll or draw.
    const ScreenGeometry& Geometry() const { return geometry_; }
    // The canvas area of the last drawn frame, in output pixels, top row first.
    SDL_Rect CanvasRect() const { return painter_->CanvasRect(); }
    SDL_Renderer& Renderer() const { return *renderer_; }
    RenderStats Stats() const;

  private:
    explicit SdlBackend(const SdlBackendOptions& options);
    bool Init(std::string& error);
    void MakePainter();
    void OpenTrace();
    bool SkipsUnchangedFrames() const;
    void Paint(const render::DrawList& list);
    void UpdateGeometry();
    void UpdateDisplayRate();
    void HandleEvent(const SDL_Event& event, Input& input, Lifecycle& lifecycle);
    void HandleWindowEvent(const SDL_WindowEvent& event, Lifecycle& lifecycle);
    Vec2 MouseToScreen(int x, int y) const;
    Vec2 FingerToScreen(float x, float y) const;
    // Seconds on the frame clock.
    double Now() const;
    static int WatchAppEvents(void* self, SDL_Event* event);

    SdlBackendOptions options_;
    bool videoStarted_ = false;
    sdl::WindowPtr window_;
    sdl::RendererPtr renderer_;
    std::unique_ptr<sdl::DrawListPainter> painter_;
    // The bench's recording: with TUMBLORAX_PAINT_TRACE naming a file, an offscreen backend
    // notes its SDL calls there from frame TUMBLORAX_PAINT_TRACE_FROM on (see PaintTrace).
    std::unique_ptr<std::ofstream> traceFile_;
    std::unique_ptr<sdl::PaintTrace> trace_;
    long traceFrom_ = 0;
    long framesDrawn_ = 0;
    render::RepeatedFrames repeats_;
    bool skipUnchanged_ = true;
    const render::DrawList* undrawn_ = nullptr;  // this frame's list, when it was not drawn
    ScreenGeometry geometry_;
    Lifecycle* lifecycle_ = nullptr;  // for the event watch; set by Poll
    std::optional<SDL_FingerID> primaryFinger_;
    bool minimised_ = false;
    bool cursorVisible_ = true;
    double lastFrame_ = -1;  // seconds on Now() at the last frame; negative before the first
    int displayRate_ = 60;   // the window's display's refresh rate: frames a second
};

// The message the app shows and exits with when there is no display and --offscreen was not
// given; none when a window can be opened (or offscreen drawing was asked for).
std::optional<std::string> NoDisplayMessage(bool offscreenRequested);

}  // namespace engine
