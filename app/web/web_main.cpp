// The game in a browser page: the web platform under the same running game the desktop starts,
// stepped by the page's animation frames.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/platform.h"
#include "app/run_seed.h"
#include "app/running_game.h"
#include "app/state_dump.h"
#include "app/web/page_options.h"
#include "engine/assets/assets.h"
#include "engine/backend/web/asset_index.h"
#include "engine/backend/web/web_audio.h"
#include "engine/backend/web/web_backend.h"
#include "engine/backend/web/web_capture.h"
#include "engine/backend/web/web_device.h"
#include "engine/backend/web/web_js.h"
#include "engine/backend/web/web_store.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/GameManager.h"
#include "game/localization/DeviceLanguage.h"
#include "game/records/ChallengeCode.h"

#ifndef TUMBLORAX_PACKAGE_ID
#define TUMBLORAX_PACKAGE_ID "com.quillavent.tumblorax"
#endif

namespace tumblorax {
namespace {

constexpr const char* kAssetsRoot = "/assets";
// The page's in-memory folder for the files the game writes (the game-over screenshot).
constexpr const char* kDataDirectory = "/data";

struct WebGame {
    engine::web::LocalStorage pageStorage;  // outlives the store on it
    Platform platform;
    engine::web::WebBackend* backend = nullptr;
    std::unique_ptr<RunningGame> running;
    std::string lastDump;
};

WebGame* g_game = nullptr;

std::string QueryParam(const char* name) {
    char* value = tx_query_param(name);
    std::string result = value ? value : "";
    std::free(value);
    return result;
}

// A link "#challenge=CODE" starts the challenge of the code (once start-up has finished when
// the page opens with it); a code that does not read is logged and left alone.
void StartLinkedChallenge() {
    char* value = tx_take_fragment_param("challenge");
    if (value == nullptr)
        return;
    const std::string code = value;
    std::free(value);
    const auto challenge = records::DecodeChallenge(code);
    if (!challenge) {
        engine::log::Warn("The link's challenge code \"" + code.substr(0, 40) +
                          "\" does not read (a wrong letter or digit?); it is ignored");
        return;
    }
    GameManager::Instance()->StartChallenge(*challenge);
}

// The language tag that picks the face of Chinese text: the game's current language.
// One frame when one is due; `gesture` frames run at once, inside their input event.
void StepFrame(bool gesture) {
    if (g_game == nullptr || !g_game->running)
        return;
    engine::App& app = g_game->running->App();
    if (!gesture && !g_game->backend->FrameDue(emscripten_get_now(), app.Clock().TargetFrameRate()))
        return;
    app.RunFrame();
}

void SendLogToConsole() {
    engine::log::SetSink([](engine::log::Level level, std::string_view message) {
        const char* name = level == engine::log::Level::Error     ? "error"
                           : level == engine::log::Level::Warning ? "warning"
                                                                  : "info";
        tx_log(static_cast<int>(level),
               ("[" + std::string(name) + "] " + std::string(message)).c_str());
    });
}

// Logs why the game cannot start and has the page show it.
void Fail(const std::string& why) {
    engine::log::Error("The game cannot start: " + why);
    tx_fail(why.c_str());
}

void Start(std::string_view assetIndex) {
    auto game = std::make_unique<WebGame>();
    Platform& p = game->platform;
    if (!engine::web::MountAssetIndex(assetIndex, kAssetsRoot)) {
        Fail("the game's asset index is empty or broken");
        return;
    }
    const PageOptions options = ReadPageOptions(QueryParam("lang"), QueryParam("seed"));
    p.assets = std::make_unique<engine::Assets>(kAssetsRoot);
    engine::web::WebBackendOptions backendOptions;
    backendOptions.assetsRoot = kAssetsRoot;
    std::string error;
    auto backend = engine::web::WebBackend::Create(backendOptions, error);
    if (!backend) {
        Fail(error);
        return;
    }
    game->backend = backend.get();
    p.capture = std::make_unique<engine::web::WebScreenCapture>(*backend);
    p.backend = std::move(backend);
    p.device = std::make_unique<engine::web::WebDevice>(TUMBLORAX_PACKAGE_ID, options.language);
    engine::Assets* assets = p.assets.get();
    p.audio = std::make_unique<engine::web::WebAudio>(
        [assets](std::string_view clip) { return assets->ClipPath(clip); }, kAssetsRoot);
    p.store = engine::web::WebStore::Open(game->pageStorage);
    p.dataDirectory = kDataDirectory;

    SetDeviceLanguageOverride(options.language);
    game->running = std::make_unique<RunningGame>(p, options.seed.value_or(FreshRunSeed()));
    // A page without threads writes files at once (the game's path for a run with no writer).
    game->running->App().Services().fileWriter = nullptr;
    // Nor does it run work off the frame: long computations go in slices of frames.
    game->running->App().Services().worker = nullptr;
    game->backend->SetGestureFrame([] { StepFrame(true); });
    g_game = game.release();  // lives as long as the page
    StartLinkedChallenge();
    tx_watch_fragment();
    // What tests read beside the state dump.
    EM_ASM(window['tumblorax']['roundSeed'] = function() { return Module['_tx_round_seed'](); };);
    tx_request_frames();
}

}  // namespace
}  // namespace tumblorax

extern "C" {

// The page's answer to tx_fetch_boot: the asset index, or why it could not be fetched.
EMSCRIPTEN_KEEPALIVE void tx_boot_ready(const char* text, int ok) {
    if (!ok) {
        tumblorax::Fail(text);
        return;
    }
    tumblorax::Start(text);
}

// The page's animation frame (web_library.js tx_request_frames).
EMSCRIPTEN_KEEPALIVE void tx_animation_frame() {
    tumblorax::StepFrame(false);
}

// The same line as the desktop's --dump-state; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* tx_dump_state() {
    using tumblorax::g_game;
    if (g_game == nullptr || !g_game->running)
        return "";
    g_game->lastDump = tumblorax::DumpState(g_game->running->Game());
    return g_game->lastDump.c_str();
}

// Where the active object `name` is on the canvas element, as "x,y" in CSS pixels; empty when
// no active object has that name. Tests tap panels' buttons through it.
EMSCRIPTEN_KEEPALIVE const char* tx_locate(const char* name) {
    using tumblorax::g_game;
    static std::string answer;
    answer.clear();
    engine::SceneObject* object =
        g_game && g_game->running ? g_game->running->App().GetScene().Find(name) : nullptr;
    if (object != nullptr) {
        const engine::Vec3 p = object->WorldPosition();
        const engine::Vec2 css = g_game->backend->CanvasToCss({p.x, p.y});
        answer = std::to_string(css.x) + "," + std::to_string(css.y);
    }
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE long tx_frame_count() {
    using tumblorax::g_game;
    return g_game && g_game->running ? g_game->running->App().Clock().FrameCount() : 0;
}

EMSCRIPTEN_KEEPALIVE void tx_fragment_changed() {
    if (tumblorax::g_game != nullptr)
        tumblorax::StartLinkedChallenge();
}

// The running round's seed (exact in a double: round seeds have 40 bits).
EMSCRIPTEN_KEEPALIVE double tx_round_seed() {
    using tumblorax::g_game;
    return g_game && g_game->running
               ? static_cast<double>(g_game->running->Game().play.board->RoundSeed())
               : 0;
}

EMSCRIPTEN_KEEPALIVE void tx_page_hidden() {
    if (tumblorax::g_game != nullptr)
        tumblorax::g_game->backend->PageHidden();
}

EMSCRIPTEN_KEEPALIVE void tx_page_shown() {
    if (tumblorax::g_game != nullptr)
        tumblorax::g_game->backend->PageShown();
}

}  // extern "C"

int main() {
    tumblorax::SendLogToConsole();
    tx_install_page_hooks();
    tx_fetch_boot("asset-index.json");
    return 0;
}
