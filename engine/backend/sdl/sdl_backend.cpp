#include "engine/backend/sdl/sdl_backend.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/app/frame_clock.h"
#include "engine/app/lifecycle.h"
#include "engine/backend/sdl/font_face.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// A long stall (a dragged window, a debugger) counts as this much game time at most.
constexpr double kMaxFrameStep = 0.25;
// Frames a second when the display tells no refresh rate.
constexpr int kDefaultDisplayRate = 60;
// How long a poll waits for an event while the window is minimised.
constexpr int kMinimisedWaitMs = 200;
// Share of the display's usable area the first window may take.
constexpr float kDisplayShare = 0.9f;

std::string KeyName(SDL_Keycode key, Uint16 modifiers) {
    if (key == SDLK_KP_ENTER)
        return "return";
    if (key == SDLK_TAB && (modifiers & KMOD_SHIFT) != 0)
        return "backtab";
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

bool StartVideo(const char* driver) {
    // Override priority makes this driver win over one set in the environment. The hint is reset
    // afterwards so that the choice applies to this one attempt.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return started;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options,
                                               std::string& error) {
    // If Init fails, the half-built backend is destroyed on return, so the destructor has to cope
    // with any stage Init can stop at.
    std::unique_ptr<SdlBackend> backend(new SdlBackend(options));
    if (!backend->Init(error))
        return nullptr;
    return backend;
}

SdlBackend::SdlBackend(const SdlBackendOptions& options) : options_(options) {
    if (options_.fontPath.empty())
        options_.fontPath = sdl::DefaultFontPath();
}

SdlBackend::~SdlBackend() {
    // The watch goes first so that no event reaches an object being torn down. Then the painter's
    // textures go before the renderer they belong to, and the renderer before its window.
    SDL_DelEventWatch(&SdlBackend::WatchAppEvents, this);
    painter_.reset();
    renderer_.reset();
    window_.reset();
    if (videoStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::Init(std::string& error) {
    // Touches arrive as finger events only; the mouse stays a mouse (see HandleEvent).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Offscreen, the software renderer writes straight into the window's surface; without
    // this SDL would load a GL driver to copy that surface, which needs no display yet leaks.
    if (options_.offscreen)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    videoStarted_ = options_.offscreen ? StartVideo("offscreen") || StartVideo("dummy")
                                       : SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoStarted_) {
        error = std::string("SDL video did not start: ") + SDL_GetError();
        return false;
    }

    Uint32 flags = 0;
    int width = 0, height = 0;
    if (options_.offscreen) {
        flags = SDL_WINDOW_HIDDEN;
        width = static_cast<int>(options_.offscreenWindowSize.x);
        height = static_cast<int>(options_.offscreenWindowSize.y);
    } else {
        flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        SDL_Rect usable{0, 0, static_cast<int>(options_.canvasSize.x),
                        static_cast<int>(options_.canvasSize.y)};
        SDL_GetDisplayUsableBounds(0, &usable);
        const float fit = std::min({1.0f, kDisplayShare * usable.w / options_.canvasSize.x,
                                    kDisplayShare * usable.h / options_.canvasSize.y});
        width = static_cast<int>(options_.canvasSize.x * fit);
        height = static_cast<int>(options_.canvasSize.y * fit);
    }
    window_.reset(SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, width, height, flags));
    if (!window_) {
        error = std::string("Cannot open the window: ") + SDL_GetError();
        return false;
    }
    if (!options_.offscreen) {
        SDL_SetWindowMinimumSize(window_.get(), 160, 284);
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    }
    if (!renderer_)
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) {
        error = std::string("Cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    MakePainter();
    if (options_.offscreen)
        OpenTrace();
    skipUnchanged_ = SkipsUnchangedFrames();
    SDL_AddEventWatch(&SdlBackend::WatchAppEvents, this);
    UpdateGeometry();
    UpdateDisplayRate();
    return true;
}

void SdlBackend::MakePainter() {
    repeats_.Invalidate();
    painter_.reset();
    painter_ =
        std::make_unique<sdl::DrawListPainter>(*renderer_, options_.fontPath, options_.letterbox);
}

void SdlBackend::OpenTrace() {
    const char* path = std::getenv("TUMBLORAX_PAINT_TRACE");
    if (path == nullptr || *path == '\0')
        return;
    traceFile_ = std::make_unique<std::ofstream>(path);
    if (!*traceFile_) {
        log::Error(std::string("Cannot write the paint trace ") + path);
        traceFile_.reset();
        return;
    }
    // The trace keeps a reference to this stream, so traceFile_ has to outlive trace_.
    trace_ = std::make_unique<sdl::PaintTrace>(*traceFile_);
    // Text that is not a number counts as 0.
    if (const char* from = std::getenv("TUMBLORAX_PAINT_TRACE_FROM"))
        traceFrom_ = std::atol(from);
}

// The bench compares the cost of drawing frames with its floor's, frame for frame: with
// TUMBLORAX_DRAW_UNCHANGED=1 (and while tracing) unchanged frames are drawn too.
bool SdlBackend::SkipsUnchangedFrames() const {
    const char* drawAll = std::getenv("TUMBLORAX_DRAW_UNCHANGED");
    return trace_ == nullptr && (drawAll == nullptr || std::string_view(drawAll) != "1");
}

void SdlBackend::UpdateDisplayRate() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    displayRate_ =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
            ? mode.refresh_rate
            : kDefaultDisplayRate;
}

void SdlBackend::UpdateGeometry() {
    int w = 0, h = 0;
    // Asks for the renderer's size in pixels, which on a high-density display is larger than the
    // window's size in points.
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    geometry_.windowSize = {static_cast<float>(w), static_cast<float>(h)};
    geometry_.canvasSize = options_.canvasSize;
}

void SdlBackend::Poll(Input& input, Lifecycle& lifecycle) {
    // Kept for WatchAppEvents, which has no other way to reach it, so the lifecycle must stay
    // alive as long as events can arrive.
    lifecycle_ = &lifecycle;
    UpdateGeometry();
    input.SetScreen(geometry_);
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event, input, lifecycle);
    // Set a second time because a resize among the events just handled may have changed geometry_.
    input.SetScreen(geometry_);

    if (input.CursorVisible() != cursorVisible_) {
        cursorVisible_ = input.CursorVisible();
        SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
    }
    // Minimised, the loop sleeps until something happens instead of spinning. (The event is
    // taken, not peeked: after a peeking wait times out, SDL 2.26 hides the next pushed event
    // from one poll.)
    if (minimised_ && !lifecycle.QuitRequested() &&
        SDL_WaitEventTimeout(&event, kMinimisedWaitMs)) {
        // The wait has already taken one event off the queue, so it is handled before polling for
        // more; a plain polling loop would lose it.
        do {
            HandleEvent(event, input, lifecycle);
        } while (SDL_PollEvent(&event));
        input.SetScreen(geometry_);
    }
}

void SdlBackend::HandleEvent(const SDL_Event& event, Input& input, Lifecycle& lifecycle) {
    switch (event.type) {
        case SDL_QUIT:
            lifecycle.Notify(AppEvent::Quit);
            break;
        case SDL_WINDOWEVENT:
            repeats_.Invalidate();  // exposed, resized, shown: the window may need its picture
            HandleWindowEvent(event.window, lifecycle);
            break;
        // The GPU lost every texture: start the caches afresh.
        case SDL_RENDER_DEVICE_RESET:
            MakePainter();
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat) {
                std::string name = KeyName(event.key.keysym.sym, event.key.keysym.mod);
                if (!name.empty())
                    input.QueueKeyDown(std::move(name));
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID)
                input.QueueWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                     ? -static_cast<float>(event.wheel.y)
                                     : static_cast<float>(event.wheel.y));
            break;
        // Touches also arrive as mouse events marked SDL_TOUCH_MOUSEID; those are skipped so
        // that a tap counts once, through its finger events.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                input.QueuePointerDown(MouseToScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                input.QueuePointerUp(MouseToScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input.QueuePointerMove(MouseToScreen(event.motion.x, event.motion.y));
            break;
        // The first finger down is the pointer until it lifts; other fingers are ignored.
        case SDL_FINGERDOWN:
            if (!primaryFinger_) {
                primaryFinger_ = event.tfinger.fingerId;
                input.QueuePointerDown(FingerToScreen(event.tfinger.x, event.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (primaryFinger_ == event.tfinger.fingerId)
                input.QueuePointerMove(FingerToScreen(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (primaryFinger_ == event.tfinger.fingerId) {
                primaryFinger_.reset();
                input.QueuePointerUp(FingerToScreen(event.tfinger.x, event.tfinger.y));
            }
            break;
        default:
            break;  // SDL_APP_* events are handled by the event watch
    }
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& event, Lifecycle& lifecycle) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            lifecycle.Notify(AppEvent::Pause);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (minimised_) {
                minimised_ = false;
                lifecycle.Notify(AppEvent::Resume);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            lifecycle.Notify(AppEvent::FocusLost);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            lifecycle.Notify(AppEvent::FocusGained);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            lifecycle.Notify(AppEvent::Quit);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateGeometry();
            break;
        case SDL_WINDOWEVENT_MOVED:  // perhaps onto another display
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            UpdateDisplayRate();
            break;
        default:
            break;
    }
}

// A phone may suspend the app right after these, so they are handled as they are posted.
int SdlBackend::WatchAppEvents(void* self, SDL_Event* event) {
    auto* backend = static_cast<SdlBackend*>(self);
    // No Poll has run yet, so there is nobody to notify.
    if (!backend->lifecycle_)
        return 0;
    switch (event->type) {
        case SDL_APP_WILLENTERBACKGROUND:
            backend->lifecycle_->Notify(AppEvent::Pause);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            backend->lifecycle_->Notify(AppEvent::Resume);
            break;
        case SDL_APP_TERMINATING:
            backend->lifecycle_->Notify(AppEvent::Quit);
            break;
        default:
            break;
    }
    return 0;
}

// Mouse positions are in window points, y down; the game's screen points are output pixels
// with the origin at the bottom-left.
Vec2 SdlBackend::MouseToScreen(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    // Points are scaled to pixels, with 1 as the fallback for a window of no size. At 400 points
    // across 800 pixels the factor is 2.
    const float sx = w > 0 ? geometry_.windowSize.x / w : 1;
    const float sy = h > 0 ? geometry_.windowSize.y / h : 1;
    // The half aims at the middle of the point. With a factor of 2, x 10 becomes 21, and y 0 in an
    // output 1200 pixels high becomes 1199.
    return {(static_cast<float>(x) + 0.5f) * sx, geometry_.windowSize.y - (y + 0.5f) * sy};
}

// Finger positions are 0..1 of the window, y down.
Vec2 SdlBackend::FingerToScreen(float x, float y) const {
    // In an output of 800 x 1200, the position (0.25, 0.25) becomes (200, 900). No half is added,
    // as these are fractions and not whole points.
    return {x * geometry_.windowSize.x, (1 - y) * geometry_.windowSize.y};
}

double SdlBackend::Now() const {
    if (options_.clock)
        return options_.clock();
    // Seconds from an arbitrary start, so the value has meaning only as a difference between two
    // readings.
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

float SdlBackend::FrameDelta(const FrameClock& clock) {
    const double target = 1.0 / clock.TargetFrameRate();
    if (FixedStep())
        return static_cast<float>(target);
    double now = Now();
    if (lastFrame_ < 0) {
        lastFrame_ = now;
        return static_cast<float>(target);
    }
    // Frames follow the display. With vsync the present already waits for it; a frame that
    // presents nothing (an unchanged picture), or a renderer without vsync, waits here. A given
    // clock is not real time: waiting would not move it.
    const double interval = 1.0 / displayRate_;
    if (!options_.clock && now - lastFrame_ < interval) {
        SDL_Delay(static_cast<Uint32>((interval - (now - lastFrame_)) * 1000));
        now = Now();
    }
    const double step = now - lastFrame_;
    lastFrame_ = now;
    return static_cast<float>(std::min(step, kMaxFrameStep));
}

void SdlBackend::Draw(const render::DrawList& list) {
    undrawn_ = nullptr;
    if (minimised_)
        return;
    UpdateGeometry();
    if (skipUnchanged_ && repeats_.Repeats(list, geometry_.windowSize)) {
        undrawn_ = &list;
        return;
    }
    Paint(list);
}

void SdlBackend::Paint(const render::DrawList& list) {
    if (trace_ && framesDrawn_ == traceFrom_)
        painter_->SetTrace(trace_.get());
    ++framesDrawn_;
    painter_->Paint(list, geometry_);
}

void SdlBackend::DrawUndrawnFrame() {
    if (const render::DrawList* list = std::exchange(undrawn_, nullptr))
        Paint(*list);
}

// An unchanged frame is not presented: the window keeps showing it.
void SdlBackend::Present() {
    if (!minimised_ && undrawn_ == nullptr)
        SDL_RenderPresent(renderer_.get());
    undrawn_ = nullptr;
}

RenderStats SdlBackend::Stats() const {
    return {painter_->Sprites().TexturesCreated(), painter_->Labels().TexturesCreated(),
            painter_->Sprites().CachedCount(), painter_->Labels().CachedCount()};
}

std::optional<std::string> NoDisplayMessage(bool offscreenRequested) {
    if (offscreenRequested)
        return std::nullopt;
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Without a display SDL falls back to a driver that draws nowhere: a game window there
    // would run unseen until killed. Only a driver asked for by name may be one of those.
    const char* driver = started ? SDL_GetCurrentVideoDriver() : nullptr;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool drawsNowhere =
        driver != nullptr && (asked == nullptr || *asked == 0) &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
         SDL_strcmp(driver, "evdev") == 0);
    const bool hasDisplay = started && !drawsNowhere && SDL_GetNumVideoDisplays() > 0;
    const std::string reason =
        drawsNowhere ? std::string("only SDL's ") + driver + " driver started" : SDL_GetError();
    if (started)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (hasDisplay)
        return std::nullopt;
    return "No display is available (" + reason +
           "). Start with --offscreen to draw the frames without a display, for example "
           "--offscreen --script FILE --screenshot OUT.png";
}

}  // namespace engine
