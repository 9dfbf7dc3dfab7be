// The game's own frame cost, headless, on the busiest realistic board: five columns of seven
// bricks where one shot sets off a chain of six merges, with their bursts, score pop-ups and
// screen shake in flight, and the flow controller's per-frame work and settle save.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "engine/app/app.h"
#include "engine/render/scene_draw_list.h"
#include "engine/render/step_pictures.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/FlowScreen.h"
#include "game/flow/GameManager.h"
#include "game/progress/GameDataManager.h"

namespace {

// Frames timed per reset of the board: the shot's flight and the whole chain, with room to
// spare (10 s).
constexpr int kFramesPerShot = 300;

// Column 2's 4 under a 4 sets off 4+4, 8+8, ... up to 256; no other neighbours are equal, the
// chain's bricks never equal their neighbours in columns 1 and 3, and no value is large enough
// to open a big-number notice.
const std::map<int, std::vector<int>> kBusyBoard = {
    {0, {8, 16, 8, 16, 8, 16, 8}},  {1, {512, 1024, 512, 1024, 512, 1024, 512}},
    {2, {128, 64, 32, 16, 8, 4}},   {3, {1024, 512, 1024, 512, 1024, 512, 1024}},
    {4, {16, 8, 16, 8, 16, 8, 16}},
};
constexpr int kChainColumn = 2;
constexpr int kChainShot = 4;
// What the chain scores: 8 + 16 + 32 + 64 + 128 + 256.
constexpr long kChainPoints = 504;

bool RunUntil(engine::App& app, const std::function<bool()>& done) {
    for (int frame = 0; frame < 30 * 60 && !done(); ++frame)
        app.RunFrame();
    return done();
}

// The game past the load screen and home, in a round (the tutorial already done).
std::unique_ptr<tumblorax::HeadlessGame> StartRound(benchmark::State& state) {
    std::string error;
    auto game = tumblorax::HeadlessGame::Create("", 7, error);
    if (game == nullptr) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    engine::App& app = game->App();
    GameDataManager::Instance()->CompleteCourse();
    if (!RunUntil(app, [] { return CurrentScreen() == FlowScreen::Home; })) {
        state.SkipWithError("the game did not reach home");
        return nullptr;
    }
    GameManager::Instance()->GameStart(0);
    GamePlayManager& board = *game->Game().play.board;
    if (!RunUntil(app, [&] { return board.State() == GameState::StartWait; })) {
        state.SkipWithError("the round did not start");
        return nullptr;
    }
    return game;
}

// Puts the busy board back as a stored round rebuilt at the top of the screen.
void LayBusyBoard(GamePlayManager& board) {
    GameDataManager& data = *GameDataManager::Instance();
    data.m_BricksInfo = kBusyBoard;
    data.m_BrickCount = 0;
    for (const auto& [column, values] : kBusyBoard)
        data.m_BrickCount += static_cast<int>(values.size());
    data.m_DownValue = 0;
    board.RefreshInitInfo();
}

// items_per_second is frames per second.
void ReportFrames(benchmark::State& state, long frames, engine::App& app) {
    state.SetItemsProcessed(frames);
    state.counters["sim_s_per_s"] = benchmark::Counter(
        static_cast<double>(frames) / app.Clock().TargetFrameRate(), benchmark::Counter::kIsRate);
    state.counters["objects"] = static_cast<double>(app.GetScene().ObjectCount());
}

// The shot into the busy board and the frames that follow it.
void BM_GameFrameChainMerge(benchmark::State& state) {
    auto game = StartRound(state);
    if (game == nullptr)
        return;
    engine::App& app = game->App();
    GamePlayManager& board = *game->Game().play.board;
    long frames = 0;
    long points = 0;
    size_t peakObjects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LayBusyBoard(board);
        board.Selected(kChainColumn, kChainShot);
        state.ResumeTiming();
        const int scoreBefore = board.Score();
        for (int frame = 0; frame < kFramesPerShot; ++frame) {
            app.RunFrame();
            peakObjects = std::max(peakObjects, app.GetScene().ObjectCount());
        }
        frames += kFramesPerShot;
        points += board.Score() - scoreBefore;
    }
    if (points < kChainPoints * static_cast<long>(state.iterations()))
        state.SkipWithError(("the shot did not set off the whole chain: " + std::to_string(points) +
                             " points over " + std::to_string(state.iterations()) + " shots")
                                .c_str());
    ReportFrames(state, frames, app);
    state.counters["peak_objects"] = static_cast<double>(peakObjects);
    state.counters["points_per_shot"] =
        static_cast<double>(points) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GameFrameChainMerge)->Unit(benchmark::kMicrosecond);

// The same full board with nothing but its descent going on, for comparison.
void BM_GameFrameFullBoard(benchmark::State& state) {
    auto game = StartRound(state);
    if (game == nullptr)
        return;
    engine::App& app = game->App();
    GamePlayManager& board = *game->Game().play.board;
    LayBusyBoard(board);
    board.ChangeState(GameState::Handle);
    app.RunFrame();
    long frames = 0;
    for (auto _ : state) {
        app.RunFrame();
        ++frames;
    }
    ReportFrames(state, frames, app);
}
BENCHMARK(BM_GameFrameFullBoard)->Unit(benchmark::kMicrosecond);

// What a display faster than the simulation adds to a frame: the picture halfway between two
// steps of the chain, blended from their draw lists (recorded first, then replayed step after
// step), for comparison with BM_GameFrameChainMerge's whole step.
void BM_PictureBetweenStepsChainMerge(benchmark::State& state) {
    auto game = StartRound(state);
    if (game == nullptr)
        return;
    engine::App& app = game->App();
    GamePlayManager& board = *game->Game().play.board;
    LayBusyBoard(board);
    board.Selected(kChainColumn, kChainShot);
    // The headless game draws nothing: the steps' lists are built here, as a window builds them.
    engine::render::SceneDrawListBuilder builder;
    std::vector<engine::render::DrawList> steps(kFramesPerShot);
    for (engine::render::DrawList& list : steps) {
        app.RunFrame();
        builder.Build(app.GetScene(), app.DrawSettings(), list);
    }
    engine::render::StepPictures pictures;
    size_t next = 0;
    size_t items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (next == 0)
            pictures.Forget();
        pictures.NextStep() = steps[next];
        next = (next + 1) % steps.size();
        state.ResumeTiming();
        items += pictures.At(0.5f).order.size();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["items_per_picture"] =
        static_cast<double>(items) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PictureBetweenStepsChainMerge)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
