#include "engine/backend/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>

#include "engine/app/frame_clock.h"
#include "engine/app/lifecycle.h"
#include "engine/backend/web/web_input.h"
#include "engine/backend/web/web_js.h"
#include "engine/base/log.h"

namespace engine::web {
namespace {

// A long stall (a background tab, a debugger) counts as this much game time at most.
constexpr double kMaxFrameStepMs = 250;
// Mouse events this soon after a touch are the browser's copies of it.
constexpr double kTouchMouseWindowMs = 1000;
// Report the first frame even if a picture never arrives.
constexpr long kFirstFrameLatest = 150;

// Kept as a plain int in QueuedPointer::kind; Poll takes whatever is neither kDown nor kMove for
// an up.
enum PointerKind { kDown = 0, kMove = 1, kUp = 2 };
// The order must match kEvents in Notify, which is indexed by these values: kFocusLost is 2 and
// picks AppEvent::FocusLost.
enum NotifyKind { kPause, kResume, kFocusLost, kFocusGained };

// A failed status query counts as visible, so it cannot hold back drawing.
bool PageIsHidden() {
    EmscriptenVisibilityChangeEvent status{};
    return emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden;
}

}  // namespace

std::unique_ptr<WebBackend> WebBackend::Create(const WebBackendOptions& options,
                                               std::string& error) {
    // The constructor is private and so out of std::make_unique's reach. If Init fails, the
    // unique_ptr destroys the backend again and the reason stays in `error`.
    std::unique_ptr<WebBackend> backend(new WebBackend(options));
    if (!backend->Init(error))
        return nullptr;
    return backend;
}

WebBackend::WebBackend(const WebBackendOptions& options) : options_(options), painter_() {
    geometry_.canvasSize = options_.canvasSize;
}

WebBackend::~WebBackend() {
    const char* canvas = options_.canvasSelector.c_str();
    emscripten_set_touchstart_callback(canvas, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, true, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(canvas, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(canvas, nullptr, true, nullptr);
    emscripten_set_wheel_callback(canvas, nullptr, true, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_webglcontextlost_callback(canvas, nullptr, true, nullptr);
    emscripten_set_webglcontextrestored_callback(canvas, nullptr, true, nullptr);
    if (context_ != 0)
        emscripten_webgl_destroy_context(context_);
}

bool WebBackend::Init(std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    // Gives the fields that are not set below defined values.
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;  // the canvas is opaque: the page never shows through
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    // The buffer's contents may be gone once the frame is shown, so a read-back has to happen in
    // the task that drew it.
    attributes.preserveDrawingBuffer = false;
    attributes.majorVersion = 1;
    context_ = emscripten_webgl_create_context(options_.canvasSelector.c_str(), &attributes);
    // A created context has a positive handle; zero or less means failure.
    if (context_ <= 0) {
        error = "this browser cannot draw WebGL on the canvas " + options_.canvasSelector;
        return false;
    }
    // The painter's GL calls act on the current context, so this must come before painter_.Init.
    emscripten_webgl_make_context_current(context_);
    if (!painter_.Init()) {
        error = "WebGL refused the drawing shader";
        return false;
    }
    // Registered only after the steps that can fail, so no handler runs on a backend without a
    // working painter.
    RegisterCallbacks();
    UpdateGeometry();
    return true;
}

void WebBackend::RegisterCallbacks() {
    const char* canvas = options_.canvasSelector.c_str();
    emscripten_set_touchstart_callback(canvas, this, true, &WebBackend::OnTouch);
    emscripten_set_touchmove_callback(canvas, this, true, &WebBackend::OnTouch);
    emscripten_set_touchend_callback(canvas, this, true, &WebBackend::OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, true, &WebBackend::OnTouch);
    emscripten_set_mousedown_callback(canvas, this, true, &WebBackend::OnMouse);
    emscripten_set_mousemove_callback(canvas, this, true, &WebBackend::OnMouse);
    emscripten_set_mouseup_callback(canvas, this, true, &WebBackend::OnMouse);
    emscripten_set_wheel_callback(canvas, this, true, &WebBackend::OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::OnKey);
    emscripten_set_visibilitychange_callback(this, true, &WebBackend::OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebBackend::OnFocus);
    emscripten_set_webglcontextlost_callback(canvas, this, true, &WebBackend::OnContext);
    emscripten_set_webglcontextrestored_callback(canvas, this, true, &WebBackend::OnContext);
    hidden_ = PageIsHidden();
}

void WebBackend::UpdateGeometry() {
    float sizes[4] = {};
    // Fills in the buffer's width and height first, then the CSS width and height.
    tx_fit_canvas(sizes);
    geometry_.windowSize = {sizes[0], sizes[1]};
    cssSize_ = {sizes[2], sizes[3]};
}

// Converts at once, with the sizes of the last UpdateGeometry, so queued points are already screen
// points when Poll reads them.
void WebBackend::Queue(int kind, Vec2 css) {
    pointer_.push_back({kind, CssToScreen(css, cssSize_, geometry_)});
}

// Callers queue their event first, so that a frame run by the hook can pick it up through Poll.
void WebBackend::RunGestureFrame() {
    if (gestureFrame_ && !hidden_)
        gestureFrame_();
}

// The first finger down is the pointer until it lifts; other fingers are ignored. Every touch
// event is consumed, which keeps the page from scrolling or zooming and from making mouse
// events of it.
EM_BOOL WebBackend::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& backend = *static_cast<WebBackend*>(self);
    // Set for ignored fingers too, because OnMouse measures its window from the latest touch
    // event.
    backend.lastTouchMs_ = emscripten_get_now();
    // The gesture frame waits until the loop has handled every changed touch. A cancelled touch
    // queues an up, so the pointer is not left held, but runs no frame.
    bool lifted = false;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that are merely still down; those are not part of this
        // event.
        if (!touch.isChanged)
            continue;
        const Vec2 css{static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)};
        // With finger 5 as the pointer, a touch of finger 7 matches neither branch. After 5 lifts,
        // 7 stays ignored until it touches down anew, since only a touchstart sets primaryTouch_.
        // While that is empty it equals no identifier, so moves and ends are dropped.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !backend.primaryTouch_) {
            backend.primaryTouch_ = touch.identifier;
            backend.Queue(kDown, css);
        } else if (backend.primaryTouch_ == touch.identifier) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                backend.Queue(kMove, css);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                backend.primaryTouch_.reset();
                backend.Queue(kUp, css);
                lifted = type == EMSCRIPTEN_EVENT_TOUCHEND;
            }
        }
    }
    if (lifted)
        backend.RunGestureFrame();
    return true;
}

EM_BOOL WebBackend::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& backend = *static_cast<WebBackend*>(self);
    // lastTouchMs_ starts at -1e9, so a mouse used right after loading is well outside the window.
    if (emscripten_get_now() - backend.lastTouchMs_ < kTouchMouseWindowMs)
        return true;  // a touch's copy: the touch counted already
    const Vec2 css{static_cast<float>(event->targetX), static_cast<float>(event->targetY)};
    // Only button 0 presses and releases. mouseHeld_ lets an up through only after a queued down,
    // so a press dropped as a touch's copy leaves no lone up behind. Moves are queued with or
    // without a button held.
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) {
        backend.mouseHeld_ = true;
        backend.Queue(kDown, css);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0 && backend.mouseHeld_) {
        backend.mouseHeld_ = false;
        backend.Queue(kUp, css);
        backend.RunGestureFrame();
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        backend.Queue(kMove, css);
    }
    return true;
}

// A wheel notch is about 100 pixels (deltaMode 0) or 3 lines (deltaMode 1); the page never
// scrolls under the game.
EM_BOOL WebBackend::OnWheel(int, const EmscriptenWheelEvent* event, void* self) {
    auto& backend = *static_cast<WebBackend*>(self);
    const double perNotch = event->deltaMode == DOM_DELTA_PIXEL  ? 100.0
                            : event->deltaMode == DOM_DELTA_LINE ? 3.0
                                                                 : 1.0;
    backend.wheel_ -= static_cast<float>(event->deltaY / perNotch);
    return true;
}

EM_BOOL WebBackend::OnKey(int, const EmscriptenKeyboardEvent* event, void* self) {
    auto& backend = *static_cast<WebBackend*>(self);
    if (event->repeat || event->ctrlKey || event->metaKey || event->altKey)
        return false;  // the browser's own shortcuts stay
    std::string name = KeyName(event->key);
    if (name == "tab" && event->shiftKey)
        name = "backtab";
    if (name.empty())
        return false;
    backend.keys_.push_back(std::move(name));
    backend.RunGestureFrame();
    return true;  // arrows and space would scroll the page
}

// The page may get no more time once hidden (animation frames stop at once): whatever must be
// saved is saved inside this event.
EM_BOOL WebBackend::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& backend = *static_cast<WebBackend*>(self);
    backend.Notify(event->hidden ? kPause : kResume);
    return false;
}

EM_BOOL WebBackend::OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebBackend*>(self)->Notify(type == EMSCRIPTEN_EVENT_BLUR ? kFocusLost
                                                                         : kFocusGained);
    return false;
}

void WebBackend::PageHidden() {
    Notify(kPause);
}

void WebBackend::PageShown() {
    // If the document is still hidden, the resume is left to the visibility event.
    if (!PageIsHidden())
        Notify(kResume);
}

void WebBackend::Notify(int event) {
    if (event == kPause || event == kResume) {
        const bool hide = event == kPause;
        if (hide == hidden_)
            return;  // visibilitychange and pagehide both report one hiding
        hidden_ = hide;
        if (!hide) {
            lastFrameMs_ = 0;  // the time away is no game time
            repeats_.Invalidate();
        }
    }
    if (lifecycle_ == nullptr)
        return;
    static constexpr AppEvent kEvents[] = {AppEvent::Pause, AppEvent::Resume, AppEvent::FocusLost,
                                           AppEvent::FocusGained};
    lifecycle_->Notify(kEvents[event]);
}

EM_BOOL WebBackend::OnContext(int type, const void*, void* self) {
    auto& backend = *static_cast<WebBackend*>(self);
    if (type == EMSCRIPTEN_EVENT_WEBGLCONTEXTLOST) {
        log::Warn("WebGL context lost; drawing resumes when the browser restores it");
        backend.contextLost_ = true;
        backend.painter_.Forget();
    } else {
        emscripten_webgl_make_context_current(backend.context_);
        backend.repeats_.Invalidate();
        backend.contextLost_ = !backend.painter_.Init();
        if (!backend.contextLost_)
            log::Info("WebGL context restored; pictures are uploaded again");
    }
    return true;  // asks the browser to restore the context
}

void WebBackend::Poll(Input& input, Lifecycle& lifecycle) {
    lifecycle_ = &lifecycle;
    UpdateGeometry();
    input.SetScreen(geometry_);
    for (const QueuedPointer& event : pointer_) {
        if (event.kind == kDown)
            input.QueuePointerDown(event.screen);
        else if (event.kind == kMove)
            input.QueuePointerMove(event.screen);
        else
            input.QueuePointerUp(event.screen);
    }
    pointer_.clear();
    for (std::string& key : keys_)
        input.QueueKeyDown(std::move(key));
    keys_.clear();
    input.QueueWheel(wheel_);
    wheel_ = 0;
}

Vec2 WebBackend::CanvasToCss(Vec2 canvas) const {
    // Goes from the game's canvas through the letterbox to a screen point, then to CSS pixels.
    return ScreenToCss(geometry_.CanvasToScreen(canvas), cssSize_, geometry_);
}

// Call it once per frame: it moves lastFrameMs_, from which FrameDue also counts. A gap of 10
// seconds comes back as 0.25, and the first frame at a target of 60 as about 0.0167.
float WebBackend::FrameDelta(const FrameClock& clock) {
    const double now = emscripten_get_now();
    const double target = 1000.0 / clock.TargetFrameRate();
    const double step = lastFrameMs_ == 0 ? target : std::min(now - lastFrameMs_, kMaxFrameStepMs);
    lastFrameMs_ = now;
    return static_cast<float>(step / 1000.0);
}

// A frame that would draw the picture on the canvas again draws nothing: the page keeps
// showing the canvas as it was. While pictures of the last drawn frame still load, every
// frame is drawn (a picture may have arrived).
void WebBackend::Draw(const render::DrawList& list) {
    undrawn_ = nullptr;
    if (hidden_ || contextLost_)
        return;
    if (repeats_.Repeats(list, geometry_.windowSize)) {
        undrawn_ = &list;
        return;
    }
    Paint(list);
}

void WebBackend::Paint(const render::DrawList& list) {
    painter_.Paint(list, geometry_, options_.letterbox);
    ++framesDrawn_;
    if (painter_.LoadingPictures() > 0)
        repeats_.Invalidate();
}

void WebBackend::DrawUndrawnFrame() {
    if (const render::DrawList* list = std::exchange(undrawn_, nullptr))
        Paint(*list);
}

// The browser shows the frame when this task ends. The page hears of the first frame once its
// pictures are in (or after a few seconds without them).
void WebBackend::Present() {
    undrawn_ = nullptr;
    if (firstFrameReported_ || framesDrawn_ == 0)
        return;
    if (painter_.LoadingPictures() == 0 || framesDrawn_ >= kFirstFrameLatest) {
        firstFrameReported_ = true;
        tx_first_frame();
    }
}

}  // namespace engine::web
