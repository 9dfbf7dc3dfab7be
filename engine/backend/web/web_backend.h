#pragma once

#include <emscripten/html5.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/backend.h"
#include "engine/backend/web/gl_painter.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/repeated_frames.h"

namespace engine {
class Lifecycle;
}

namespace engine::web {

struct WebBackendOptions {
    std::string canvasSelector = "#game";
    Vec2 canvasSize{640, 1136};
    // The page's own colour (web/page.css #2a1b4d), so the bars beside the game in a wide
    // window are the page around the canvas, as on the load and install screens.
    Color letterbox{42 / 255.0f, 27 / 255.0f, 77 / 255.0f, 1};
};

// The browser platform: the page's canvas at devicePixelRatio with the game's canvas
// letterboxed in it, touch, mouse and keys, the page's visibility, focus and unload as the
// app's lifecycle notifications, and WebGL drawing of each frame's draw list.
//
// The page's animation frames drive frames, at the display's rate; nothing here ever waits. A frame
// whose input is an activating gesture (a lifted touch or mouse button, a key) is run inside that
// event's handler by the gesture-frame hook, so what the game does in it (sharing, opening a
// page, starting sound) counts as done in the gesture.
class WebBackend : public Backend {
  public:
    // Null, with the reason in `error`, when the canvas has no WebGL.
    static std::unique_ptr<WebBackend> Create(const WebBackendOptions& options, std::string& error);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    void Poll(Input& input, Lifecycle& lifecycle) override;
    float FrameDelta(const FrameClock& clock) override;
    bool WantsDrawList() const override { return !hidden_ && !contextLost_; }
    void Draw(const render::DrawList& list) override;
    void Present() override;
    // Draws the frame Draw left undrawn as unchanged, if it did: a screen capture reads it.
    void DrawUndrawnFrame();

    void SetGestureFrame(std::function<void()> runFrame) { gestureFrame_ = std::move(runFrame); }
    // Reports the page hiding or unloading (pagehide) as a pause, once.
    void PageHidden();
    void PageShown();

    const ScreenGeometry& Geometry() const { return geometry_; }
    // A canvas point in CSS pixels of the canvas element (origin top-left).
    Vec2 CanvasToCss(Vec2 canvas) const;
    const CanvasRect& Canvas() const { return painter_.Canvas(); }
    const GlPainter& Painter() const { return painter_; }
    bool ContextLost() const { return contextLost_; }

  private:
    explicit WebBackend(const WebBackendOptions& options);
    bool Init(std::string& error);
    void RegisterCallbacks();
    void UpdateGeometry();
    void Queue(int kind, Vec2 css);
    void RunGestureFrame();
    void Notify(int event);
    void Paint(const render::DrawList& list);

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* event, void* self);
    static EM_BOOL OnContext(int type, const void* reserved, void* self);

    struct QueuedPointer {
        int kind;  // 0 down, 1 move, 2 up
        Vec2 screen;
    };

    WebBackendOptions options_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    GlPainter painter_;
    ScreenGeometry geometry_;
    Vec2 cssSize_{};
    std::vector<QueuedPointer> pointer_;
    std::vector<std::string> keys_;
    float wheel_ = 0;  // notches turned since the last poll
    std::optional<long> primaryTouch_;
    double lastTouchMs_ = -1e9;
    bool mouseHeld_ = false;
    Lifecycle* lifecycle_ = nullptr;  // set by Poll
    bool hidden_ = false;
    bool contextLost_ = false;
    std::function<void()> gestureFrame_;
    double lastFrameMs_ = 0;
    bool firstFrameReported_ = false;
    long framesDrawn_ = 0;
    render::RepeatedFrames repeats_;
    const render::DrawList* undrawn_ = nullptr;  // this frame's list, when it was not drawn
};

}  // namespace engine::web
