#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay.h"
#include "app/headless_game.h"
#include "app/platform.h"
#include "app/running_game.h"
#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_screen_capture.h"
#include "engine/device/headless_device.h"
#include "engine/store/memory_store.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/FlowScreen.h"
#include "game/flow/GameManager.h"
#include "game/records/RecordsManager.h"

namespace tumblorax {
namespace {

// Plays the round `id` of the book until it ends; its final state must be the recorded one.
bool ReplayMatches(engine::App& app, RecordsManager& records, int id) {
    if (!records.Watch(id))
        return false;
    // The bound is 108,000 frames, so a replay that never reports a result ends the loop instead
    // of hanging the test.
    for (long i = 0; i < 30L * 60 * 60 && !records.LastReplayMatched(); ++i)
        app.RunFrame();
    // No result within the bound counts as a mismatch.
    const bool matched = records.LastReplayMatched().value_or(false);
    records.Playback()->Leave();
    // Leaving takes some frames; up to 60 are run so the caller gets the game back on its home
    // screen.
    for (int i = 0; i < 60 && CurrentScreen() != FlowScreen::Home; ++i)
        app.RunFrame();
    return matched;
}

// Every autoplayed round, watched right after it ended, ends where it ended, and watching it
// changes nothing of the player's progress.
TEST(Replay, EachOfTwentyAutoplayedRoundsReplaysExactly) {
    std::string error;
    auto game = HeadlessGame::Create(TUMBLORAX_BUILD_ASSETS, 7, error);
    ASSERT_NE(game, nullptr) << error;
    RecordsManager& records = *RecordsManager::Instance();
    int replayed = 0;
    std::vector<std::string> failures;
    const bool played = Autoplay(game->App(), game->Game(), 21, 0, BotKind::Greedy, 7,
                                 [&](int round, const RoundResult& result) {
                                     const int id = records.Book().LastPlacement().id;
                                     const auto record = records.Book().Find(id);
                                     // Inside the lambda a failed assertion returns from this
                                     // callback only, and autoplay carries on with the next round.
                                     ASSERT_TRUE(record.has_value()) << "round " << round;
                                     EXPECT_EQ(record->score, result.score);
                                     EXPECT_EQ(record->shots, result.shots);
                                     if (!record->replay.playable)
                                         return;  // the tutorial round
                                     // Taken before the replay starts, so whatever watching writes
                                     // to the store shows up in the comparison below.
                                     const auto before = game->App().Services().store->Entries();
                                     if (ReplayMatches(game->App(), records, id))
                                         ++replayed;
                                     else
                                         failures.push_back("round " + std::to_string(round));
                                     EXPECT_EQ(game->App().Services().store->Entries(), before)
                                         << "round " << round;
                                 });
    EXPECT_TRUE(played);
    // Of the 21 rounds played, the tutorial round has no playable replay, which leaves 20.
    EXPECT_EQ(replayed, 20);
    EXPECT_TRUE(failures.empty()) << failures.front();
}

// A window's clock whose frames come unevenly: quick and slow ones, now and then a stall that
// runs the catch-up to its cap. Times are in steps of the target rate, cycled.
class UnevenClock {
  public:
    double operator()() {
        constexpr float kFrames[] = {0.4f, 1.7f, 0.9f, 2.6f, 0.2f, 1.2f, 0.6f, 11.0f, 1.0f, 0.3f};
        now_ += kFrames[next_++ % std::size(kFrames)] / 30.0;
        return now_;
    }

  private:
    double now_ = 0;
    size_t next_ = 0;
};

// The game in an offscreen SDL window timed by `clock`, over a memory store.
bool MakeWindowPlatform(Platform& p, std::function<double()> clock, std::string& error) {
    engine::SdlBackendOptions options;
    options.offscreen = true;
    // A small window: the test is about steps, and every frame is drawn.
    options.offscreenWindowSize = {160, 284};
    options.clock = std::move(clock);
    auto backend = engine::SdlBackend::Create(options, error);
    if (backend == nullptr)
        return false;
    p.sdl = backend.get();
    p.capture = std::make_unique<engine::SdlScreenCapture>(*backend);
    p.backend = std::move(backend);
    p.device = std::make_unique<engine::HeadlessDevice>();
    p.audio = std::make_unique<engine::RecordingAudio>();
    p.assets = std::make_unique<engine::Assets>(TUMBLORAX_BUILD_ASSETS);
    p.store = std::make_unique<engine::MemoryStore>();
    p.store->SetInt("COURSE", 1);  // past the tutorial: every round can be watched
    p.unattended = true;
    return true;
}

// Rounds played in a window whose frames vary run several steps in some frames and none in
// others; their replays, played headless one step per frame on another run's seed, end where
// the rounds ended.
TEST(Replay, RoundsPlayedInAWindowWithUnevenFramesReplayExactlyHeadless) {
    engine::StoreValues saved;
    std::vector<int> ids;
    {
        Platform window;
        std::string error;
        ASSERT_TRUE(MakeWindowPlatform(window, UnevenClock(), error)) << error;
        ASSERT_FALSE(window.backend->FixedStep());
        RunningGame running(window, 5);
        long frames = 0;
        ASSERT_TRUE(Autoplay(running.App(), running.Game(), 2, 0, BotKind::Greedy, 5,
                             [&](int, const RoundResult& result) {
                                 frames += result.frames;
                                 ids.push_back(
                                     RecordsManager::Instance()->Book().LastPlacement().id);
                             }));
        // The window's frames did not step one to one.
        EXPECT_GT(running.App().Clock().FrameCount(), frames + frames / 10);
        for (const engine::StoreEntry& entry : window.store->Entries())
            saved.emplace(entry.key, *window.store->GetValue(entry.key));
    }
    Platform headless;
    headless.assets = std::make_unique<engine::Assets>(TUMBLORAX_BUILD_ASSETS);
    MakeHeadlessPlatform("", headless);
    headless.store = std::make_unique<engine::MemoryStore>(std::move(saved));
    RunningGame running(headless, 99);
    for (int i = 0; i < 30 * 60 && CurrentScreen() != FlowScreen::Home; ++i)
        running.App().RunFrame();
    ASSERT_EQ(CurrentScreen(), FlowScreen::Home);
    RecordsManager& records = *RecordsManager::Instance();
    int replayed = 0;
    for (const int id : ids) {
        EXPECT_TRUE(ReplayMatches(running.App(), records, id)) << "round " << id;
        ++replayed;
    }
    EXPECT_EQ(replayed, 2);
}

// A window on a 60 Hz display runs a step every other frame; while a shot flies, merges and
// the board slides, the frames between the steps are pictures of their own moment, not the last
// step's again.
TEST(WindowFrames, AtSixtyHertzEveryFrameBetweenStepsIsAPictureOfItsOwn) {
    Platform window;
    std::string error;
    ASSERT_TRUE(MakeWindowPlatform(
        window, [now = 0.0]() mutable { return now += 1.0 / 60; }, error))
        << error;
    RunningGame running(window, 5);
    engine::App& app = running.App();
    for (int i = 0; i < 60 * 60 && CurrentScreen() != FlowScreen::Home; ++i)
        app.RunFrame();
    ASSERT_EQ(CurrentScreen(), FlowScreen::Home);
    GameManager::Instance()->GameStart(0);
    GamePlayManager& board = *running.Game().play.board;
    for (int i = 0; i < 60 * 10 && board.State() != GameState::StartWait; ++i)
        app.RunFrame();
    ASSERT_EQ(board.State(), GameState::StartWait);
    board.Selected(2, 2);

    int between = 0, newPictures = 0;
    engine::render::DrawList last = app.LastDrawList();
    for (int i = 0; i < 120; ++i) {
        const long steps = app.Clock().FrameCount();
        app.RunFrame();
        if (app.Clock().FrameCount() == steps) {
            ++between;
            newPictures += app.LastDrawList() == last ? 0 : 1;
        }
        last = app.LastDrawList();
    }
    EXPECT_EQ(between, 60);
    EXPECT_EQ(newPictures, between);
}

}  // namespace
}  // namespace tumblorax
