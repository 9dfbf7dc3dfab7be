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
#include "app/web/page_world.h"
#include "engine/assets/assets.h"
#include "engine/backend/web/web_audio.h"
#include "engine/backend/web/web_backend.h"
#include "engine/backend/web/web_capture.h"
#include "engine/backend/web/web_device.h"
#include "engine/backend/web/web_http_client.h"
#include "engine/backend/web/web_js.h"
#include "engine/backend/web/web_store.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/GameManager.h"
#include "game/localization/DeviceLanguage.h"
#include "game/panels/GameShow.h"
#include "game/records/ChallengeCode.h"
#include "game/records/WorldQueue.h"

#ifndef TUMBLORAX_PACKAGE_ID
#define TUMBLORAX_PACKAGE_ID "com.quillavent.tumblorax"
#endif

namespace tumblorax {
namespace {

// The page's in-memory folder for the files the game writes (the game-over screenshot).
constexpr const char* kDataDirectory = "/data";

struct WebGame {
    engine::web::LocalStorage pageStorage;  // outlives the store on it
    Platform platform;
    engine::web::WebBackend* backend = nullptr;
    std::unique_ptr<RunningGame> running;
    // With a world board set up: the rounds' way to it.
    std::unique_ptr<PageWorldLink> world;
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

// One frame, at each of the page's animation frames (the display's rate) and at once inside
// an activating gesture's event.
void StepFrame() {
    if (g_game == nullptr || !g_game->running)
        return;
    g_game->running->App().RunFrame();
    if (g_game->world)
        g_game->world->Tick(emscripten_get_now() / 1000);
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
    auto catalog = engine::AssetCatalog::Read(std::string(assetIndex));
    if (!catalog) {
        Fail("the game's asset index is empty or broken");
        return;
    }
    const PageOptions options =
        ReadPageOptions(QueryParam("lang"), QueryParam("seed"), QueryParam("board"));
    p.assets = std::make_unique<engine::Assets>(std::move(*catalog));
    engine::web::WebBackendOptions backendOptions;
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
        [assets](std::string_view clip) { return assets->ClipPath(clip); });
    p.store = engine::web::WebStore::Open(game->pageStorage);
    p.dataDirectory = kDataDirectory;
    p.http = std::make_unique<engine::WebHttpClient>();
    // ?board= is kept in the save, as the desktop's --board: later visits use it too.
    if (!options.board.empty() && !p.store->SetString(records::kWorldBoardKey, options.board))
        engine::log::Warn("world board: the address is used for this visit only: it was not saved");
    const std::string board =
        options.board.empty() ? p.store->GetString(records::kWorldBoardKey) : options.board;

    SetDeviceLanguageOverride(options.language);
    game->running = std::make_unique<RunningGame>(p, options.seed.value_or(FreshRunSeed()));
    // A page without threads writes files at once (the game's path for a run with no writer).
    game->running->App().Services().fileWriter = nullptr;
    // Nor does it run work off the frame: long computations go in slices of frames.
    game->running->App().Services().worker = nullptr;
    game->backend->SetGestureFrame([] { StepFrame(); });
    if (!board.empty()) {
        game->world = std::make_unique<PageWorldLink>(*p.http, *p.store, board);
        game->world->BindDailyTickets();
    }
    g_game = game.release();  // lives as long as the page
    StartLinkedChallenge();
    tx_watch_fragment();
    // What tests read beside the state dump.
    EM_ASM(
        window['tumblorax']['roundSeed'] = function() { return Module['_tx_round_seed'](); };
        window['tumblorax']['worldTab'] =
            function() { return JSON.parse(UTF8ToString(Module['_tx_world_tab']())); };);
    tx_request_frames();
}

// Whether `object` lies in a panel whose entrance or exit still plays: it is still moving, and
// a tap aimed at where it is now would land where it will be.
bool InMovingPanel(const engine::SceneObject& object) {
    for (const engine::SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        const GameShow* panel = o->GetComponent<GameShow>();
        if (panel != nullptr && panel->Tweener())
            return true;
    }
    return false;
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
    tumblorax::StepFrame();
}

// The same line as the desktop's --dump-state; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* tx_dump_state() {
    using tumblorax::g_game;
    if (g_game == nullptr || !g_game->running)
        return "";
    g_game->lastDump = tumblorax::DumpState(g_game->running->Game());
    return g_game->lastDump.c_str();
}

// Where the active object `name` is on the canvas element, as "x,y,moving" in CSS pixels
// (moving: 1 while its panel's transition plays, else 0); empty when no active object has that
// name. Tests tap panels' buttons through it.
EMSCRIPTEN_KEEPALIVE const char* tx_locate(const char* name) {
    using tumblorax::g_game;
    static std::string answer;
    answer.clear();
    engine::SceneObject* object =
        g_game && g_game->running ? g_game->running->App().GetScene().Find(name) : nullptr;
    if (object != nullptr) {
        const engine::Vec3 p = object->WorldPosition();
        const engine::Vec2 css = g_game->backend->CanvasToCss({p.x, p.y});
        answer = std::to_string(css.x) + "," + std::to_string(css.y) +
                 (tumblorax::InMovingPanel(*object) ? ",1" : ",0");
    }
    return answer.c_str();
}

// The ranking's World tab as JSON (DumpWorldTab); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* tx_world_tab() {
    using tumblorax::g_game;
    static std::string answer;
    answer = g_game && g_game->running ? tumblorax::DumpWorldTab(g_game->running->Game()) : "{}";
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

// A button of the page's accessibility layer was pressed: the game presses its control in a
// frame run at once, inside the click (which may open a page or start sound).
EMSCRIPTEN_KEEPALIVE void tx_reader_press(double id) {
    using tumblorax::g_game;
    if (g_game == nullptr || !g_game->running)
        return;
    static_cast<engine::web::WebDevice&>(*g_game->platform.device)
        .PressFromReader(static_cast<uint64_t>(id));
    tumblorax::StepFrame();
}

// The accessibility layer's focus moved to a button: the game's focus ring follows it.
EMSCRIPTEN_KEEPALIVE void tx_reader_focus(double id) {
    using tumblorax::g_game;
    if (g_game == nullptr || !g_game->running)
        return;
    static_cast<engine::web::WebDevice&>(*g_game->platform.device)
        .FocusFromReader(static_cast<uint64_t>(id));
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
    tx_fetch_boot("asset-index.txt");
    return 0;
}
