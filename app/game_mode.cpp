#include "app/game_mode.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/app_paths.h"
#include "app/autoplay.h"
#include "app/platform.h"
#include "app/run_seed.h"
#include "app/running_game.h"
#include "app/script_player.h"
#include "app/sim_fast.h"
#include "app/state_dump.h"
#include "app/world_link.h"
#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/base/log.h"
#include "engine/net/curl_http_client.h"
#include "engine/store/data_dir_lock.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "game/board/BoardGeometry.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/GameManager.h"
#include "game/localization/DeviceLanguage.h"
#include "game/progress/GameDataManager.h"
#include "game/records/RecordsManager.h"
#include "game/records/WorldQueue.h"
#include "game/scene/game_scene.h"

namespace tumblorax {
namespace {

// The folder this run keeps its files in; none for a headless run without --data-dir, so
// automation never touches a player's progress or screenshot.
std::filesystem::path RunDataDirectory(const Options& o) {
    if (o.mode == Options::Mode::Headless && o.dataDir.empty())
        return {};
    return DataDirectory(o);
}

// The store: the data directory's database, else values kept in memory. A replay reads the
// database into memory without changing or creating anything, so watching a round never touches
// the player's files; null (after a message) when there is no save to read.
std::unique_ptr<engine::SettingsStore> MakeStore(const std::filesystem::path& directory,
                                                 bool readOnly, engine::DataDirLock* claim) {
    if (directory.empty())
        return std::make_unique<engine::MemoryStore>();
    if (!readOnly)
        return engine::SqliteStore::Open(directory, nullptr, claim);
    std::string why;
    auto store = engine::SqliteStore::ReadOnly(directory, why);
    if (store == nullptr)
        std::cerr << "tumblorax: replay: " << why << "\n";
    return store;
}

// Plays the ranked round `id` once start-up has finished; 0 when it reached its recorded state,
// 1 when it did not (or could not be played), with the final state dumped on request.
int RunReplay(const Options& o, engine::App& app, GameScene& game) {
    constexpr long kMaxStartFrames = 30L * 60;
    constexpr long kMaxReplayFrames = 30L * 60 * 60 * 4;
    GameManager& flow = *GameManager::Instance();
    for (long i = 0; i < kMaxStartFrames && !flow.m_Resume; ++i)
        app.RunFrame();
    RecordsManager& records = *RecordsManager::Instance();
    if (!records.Watch(o.replayId)) {
        std::cerr << "tumblorax: round " << o.replayId << " cannot be replayed\n";
        return 1;
    }
    // Without a window the run ends with the replay; in a window it ends when the player
    // leaves the replay (its end card's Close, or before its end) or closes the window.
    const bool window = o.mode == Options::Mode::Window;
    bool quit = false;
    for (long i = 0; i < kMaxReplayFrames && records.Watching() && !quit; ++i) {
        if (!window && records.LastReplayMatched())
            break;
        quit = !app.RunFrame();
    }
    if (o.dumpState)
        std::cout << DumpState(game) << std::endl;
    const std::optional<bool> matched = records.LastReplayMatched();
    if (!matched) {
        std::cerr << "tumblorax: the replay of round " << o.replayId
                  << (quit || !records.Watching() ? " was left before its end\n"
                                                  : " did not end\n");
        return 1;
    }
    if (!*matched) {
        std::cerr << "tumblorax: the replay of round " << o.replayId
                  << " did not reach its recorded state\n";
        return 1;
    }
    return 0;
}

// Scripts are typed or generated lists of steps; a larger file is a mistake, and reading it
// whole would cost its size several times over in memory.
constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;

// The text of the regular file at `path` (at most kMaxScriptBytes), or nullopt with the reason
// in `why`.
std::optional<std::string> ReadFile(const std::string& path, std::string& why) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        why = std::filesystem::exists(path, error) ? "not a regular file" : "no such file";
        return std::nullopt;
    }
    if (const auto size = std::filesystem::file_size(path, error);
        !error && size > kMaxScriptBytes) {
        why = "it is " + std::to_string(size) + " bytes, more than a script may be (1 MiB)";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || in.bad()) {
        why = "cannot read it";
        return std::nullopt;
    }
    return text.str();
}

// Writes the frame drawn at the end of the next frame to `path`.
bool SaveScreenshot(engine::App& app, GameScene& game, engine::ScreenCapture& capture,
                    const std::string& path) {
    bool saved = false;
    app.GetRoutines().WaitEndOfFrame(*game.main, [&] {
        if (auto frame = capture.CaptureFrame())
            saved = capture.SavePng(*frame, path);
    });
    app.RunFrame();
    if (!saved)
        std::cerr << "tumblorax: cannot write the screenshot " << path << "\n";
    return saved;
}

ScriptPlayer::Hooks ScriptHooks(engine::App& app, GameScene& game) {
    ScriptPlayer::Hooks hooks;
    hooks.dump = [&game] { std::cout << DumpState(game) << std::endl; };
    hooks.dumpStore = [&app] {
        if (const engine::SettingsStore* store = app.Services().store)
            std::cout << DumpStore(*store) << std::endl;
    };
    hooks.shootPoint = [](int column) {
        return engine::Vec2{BoardGeometry::kCellSize * static_cast<float>(column - 2), -400};
    };
    hooks.locate = [&app](const std::string& name,
                          std::string& error) -> std::optional<engine::Vec2> {
        engine::SceneObject* object = app.GetScene().Find(name);
        if (object == nullptr) {
            error = app.GetScene().FindIncludingInactive(name) != nullptr
                        ? "cannot tap " + name + ": it is not active (hidden or its panel closed)"
                        : "cannot tap " + name + ": no object of that name";
            return std::nullopt;
        }
        const engine::Vec3 p = object->WorldPosition();
        return engine::Vec2{p.x, p.y};
    };
    return hooks;
}

// The script of --script, read and parsed before the run creates anything; nullopt after a
// message when it cannot be used.
std::optional<std::vector<ScriptCommand>> LoadScript(const std::string& path) {
    std::string why;
    const auto text = ReadFile(path, why);
    if (!text) {
        std::cerr << "tumblorax: cannot read the script " << path << ": " << why << "\n";
        return std::nullopt;
    }
    ParsedScript parsed = ParseScript(*text);
    if (parsed.error) {
        std::cerr << path << ":" << parsed.error->line << ": " << parsed.error->message << "\n";
        return std::nullopt;
    }
    return std::move(parsed.commands);
}

int RunScript(const Options& o, const std::vector<ScriptCommand>& commands, engine::App& app,
              GameScene& game) {
    ScriptPlayer player(app, ScriptHooks(app, game));
    if (auto error = player.Run(commands)) {
        std::cerr << o.scriptPath << ":" << error->line << ": " << error->message << "\n";
        return 2;
    }
    return 0;
}

void PrintRound(int round, const RoundResult& r) {
    std::cout << "round " << round << " score " << r.score << " shots " << r.shots << " merges "
              << r.merges << " largest " << r.largestBrick << " frames " << r.frames << std::endl;
}

// The world board's address: --board (kept in the save for later runs), else the save's.
std::string WorldBoard(const Options& o, engine::SettingsStore& store) {
    if (o.board.empty())
        return store.GetString(records::kWorldBoardKey);
    if (!store.SetString(records::kWorldBoardKey, o.board))
        engine::log::Warn("world board: the address is used for this run only: it was not saved");
    return o.board;
}

// Before each daily round, the board's ticket for it (none once today's ranked round is played:
// later ones are practice).
void TakeTicketsForDailyRounds(const std::string& board, engine::SettingsStore& store) {
    RecordsManager::Instance()->m_Calls.dailyStarting = [board, &store](int mode, uint64_t seed) {
        RecordsManager& records = *RecordsManager::Instance();
        if (!records.Daily().RankedScore(records.Today(), mode))
            TakeDailyTicketNow(store, board, mode, seed);
    };
}

}  // namespace

int RunGameMode(const Options& o) {
    std::vector<ScriptCommand> script;
    if (!o.scriptPath.empty()) {
        auto loaded = LoadScript(o.scriptPath);
        if (!loaded)
            return 2;
        script = std::move(*loaded);
    }
    // Before anything is created: a window game without a display would run unseen.
    if (o.mode == Options::Mode::Window) {
        if (auto message = engine::NoDisplayMessage(false)) {
            std::cerr << "tumblorax: " << *message << "\n";
            return 2;
        }
    }
    // One game per data directory: two would each write back their own record over the
    // other's. A second game is not started (rather than run on a save that is never written:
    // what the player earned in it would be lost at exit).
    const std::filesystem::path dataDirectory = RunDataDirectory(o);
    std::unique_ptr<engine::DataDirLock> dataLock;
    if (!dataDirectory.empty() && o.replayId == 0) {
        engine::DataDirLock::Attempt attempt = engine::DataDirLock::Acquire(dataDirectory);
        if (attempt.heldByAnother) {
            ReportStartFailure(o, "the game is already running on this save: " + attempt.why +
                                      ". Close the other game first.");
            return 1;
        }
        // Without the claim a second game could start beside this one and the record of one
        // would be written over the other's.
        // A save on a read-only medium can be shown but never changed: nothing to claim.
        if (!attempt.lock && !attempt.readOnlyMedium) {
            ReportStartFailure(o, "the save cannot be claimed for this game: " + attempt.why +
                                      ". Fix the file or choose another data directory.");
            return 1;
        }
        dataLock = std::move(attempt.lock);
    }
    Platform platform;
    const auto assetsRoot = engine::FindAssetsRoot(o.assetsDir);
    if (!assetsRoot) {
        std::cerr << "tumblorax: the game's assets folder was not found (give it with --assets)\n";
        return 1;
    }
    platform.assets = std::make_unique<engine::Assets>(*assetsRoot);
    // The headless runner reads the game's state, never its picture.
    if (o.mode == Options::Mode::Headless)
        MakeHeadlessPlatform(o.language, platform, false);
    else if (!MakeSdlPlatform(o, platform))
        return 1;
    const bool replay = o.replayId > 0;
    platform.store = MakeStore(dataDirectory, replay, dataLock.get());
    if (platform.store == nullptr)
        return 1;
    // A replay keeps no files: it writes nothing next to the player's save.
    if (!replay)
        platform.dataDirectory = dataDirectory;
    platform.http = std::make_unique<engine::CurlHttpClient>();

    SetDeviceLanguageOverride(o.language);
    // A window game without --seed gets fresh bricks every round; the other runs are
    // reproducible from their seed (1 unless given).
    const bool freshSeed = o.mode == Options::Mode::Window && !o.seedGiven;
    RunningGame running(platform, freshSeed ? FreshRunSeed() : o.seed);
    engine::App& app = running.App();
    GameScene& game = running.Game();
    // Debug keys (T opens a notice, D wipes the store) only for a run started with --debug.
    game.play.board->m_DebugKeys = o.debug;

    // The challenge's round starts once start-up has finished.
    if (o.challenge)
        GameManager::Instance()->StartChallenge(*o.challenge);
    const std::string board = WorldBoard(o, *platform.store);
    if (!board.empty())
        TakeTicketsForDailyRounds(board, *platform.store);
    if (o.daily)
        GameManager::Instance()->StartDaily(o.gameMode);

    int status = 0;
    if (replay) {
        status = RunReplay(o, app, game);
        return status;
    }
    if (o.autoplay && o.fast) {
        // The same rounds on the round session alone; nothing is saved.
        AutoplayFast(!GameDataManager::Instance()->Course(),
                     1.0f / static_cast<float>(app.Clock().TargetFrameRate()), o.rounds, o.gameMode,
                     BotKind::Greedy, o.seed, PrintRound);
    } else if (o.autoplay) {
        auto report = [&o](int round, const RoundResult& result) {
            PrintRound(round, result);
            if (round == 1 && o.challenge)
                std::cout << "challenge score " << result.score << " against " << o.challenge->score
                          << std::endl;
        };
        if (!Autoplay(app, game, o.rounds, o.gameMode, BotKind::Greedy, o.seed, report)) {
            std::cerr << "tumblorax: autoplay stopped: a round could not be started\n";
            status = 1;
        }
    } else if (!o.scriptPath.empty()) {
        status = RunScript(o, script, app, game);
    }
    if (!o.autoplay && (o.scriptPath.empty() || o.frames >= 0))
        app.Run(o.frames);
    if (status == 0 && o.dumpState)
        std::cout << DumpState(game) << std::endl;
    // What waits for the board goes now; what the board does not take waits for a later run.
    if (!board.empty())
        SendWaitingRoundsNow(*platform.store, board, [](const records::WorldOutcome& outcome) {
            engine::log::Info("world board: round " + std::to_string(outcome.round) + " " +
                              records::StatusName(outcome.status) +
                              (outcome.reason.empty() ? "" : " (" + outcome.reason + ")"));
        });
    if (status == 0 && !o.screenshotPath.empty() &&
        !SaveScreenshot(app, game, *platform.capture, o.screenshotPath)) {
        status = 1;
    }
    return status;
}

}  // namespace tumblorax
