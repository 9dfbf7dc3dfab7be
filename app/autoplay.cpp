#include "app/autoplay.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/board/BoardGeometry.h"
#include "game/board/Brick.h"
#include "game/board/GamePlayManager.h"
#include "game/board/Next.h"
#include "game/flow/FlowScreen.h"
#include "game/flow/GameManager.h"
#include "game/scene/game_scene.h"

namespace tumblorax {
namespace {

// A round gives up after this many frames (an hour of play) so a stuck bot cannot hang a run.
constexpr long kMaxFramesPerRound = 30L * 60 * 60;
// Waiting for a screen of the flow gives up after a minute.
constexpr long kMaxFramesPerStep = 30L * 60;

bool WaitsForAShot(GameState state) {
    return state == GameState::Handle || state == GameState::StartWait ||
           state == GameState::CourseHandle;
}

bool RoundIsOver(GameState state) {
    return state == GameState::GameOver || state == GameState::ContinueWait;
}

int PickColumn(GamePlayManager& board, BotKind bot, engine::Random& random) {
    if (bot == BotKind::Random)
        return random.Range(0, 5);
    const int value = board.m_Next->Value();
    std::vector<int> matching, shortest;
    size_t shortestLength = SIZE_MAX;
    for (int column = 0; column < 5; ++column) {
        const auto& bricks = board.BricksDic()[column];
        if (!bricks.empty() && bricks.back()->m_Number == value)
            matching.push_back(column);
        if (bricks.size() < shortestLength) {
            shortestLength = bricks.size();
            shortest.clear();
        }
        if (bricks.size() == shortestLength)
            shortest.push_back(column);
    }
    const auto& choices = matching.empty() ? shortest : matching;
    return choices[static_cast<size_t>(random.Range(0, static_cast<int>(choices.size())))];
}

int LargestBrick(GamePlayManager& board) {
    int largest = 0;
    for (auto& [column, bricks] : board.BricksDic()) {
        for (const Brick* brick : bricks)
            largest = std::max(largest, brick->m_Number);
    }
    return largest;
}

// Runs frames until `done` holds; false when it still does not after `limit` frames.
bool RunUntil(engine::App& app, const std::function<bool()>& done, long limit) {
    for (long i = 0; i < limit; ++i) {
        if (done())
            return true;
        app.RunFrame();
    }
    return done();
}

// Starts a round the way a player does: from home with the play control (the first round,
// after the load screen; a stored round is dropped on the resume prompt first), from game over
// with the restart control; a challenge is played on New game of the resume prompt. True once
// the board waits for the first shot.
bool StartRound(engine::App& app, GamePlayManager& board, int mode) {
    GameManager& flow = *GameManager::Instance();
    auto resting = [] {
        const FlowScreen screen = CurrentScreen();
        return screen == FlowScreen::Home || screen == FlowScreen::GameOver ||
               screen == FlowScreen::Resume;
    };
    // A round the run started itself (a challenge) is played as it is.
    auto started = [&board] {
        return CurrentScreen() == FlowScreen::Playing && WaitsForAShot(board.State());
    };
    if (!RunUntil(
            app, [&] { return resting() || started(); }, kMaxFramesPerStep))
        return false;
    if (started())
        return true;
    if (CurrentScreen() == FlowScreen::Resume && flow.ChallengeWaiting()) {
        // The run's challenge waits behind a stored round: it is given up for the challenge.
        flow.PopNewGame();
        return RunUntil(app, started, kMaxFramesPerStep);
    }
    if (CurrentScreen() == FlowScreen::Resume) {
        flow.PopGameHome();
        if (!RunUntil(
                app, [] { return CurrentScreen() == FlowScreen::Home; }, kMaxFramesPerStep))
            return false;
    }
    if (CurrentScreen() == FlowScreen::Home)
        flow.GameStart(mode);
    else
        flow.GameRestart();
    return RunUntil(
        app, [&board] { return WaitsForAShot(board.State()); }, kMaxFramesPerStep);
}

// Declines the continue offer once it is on screen, and waits for the game-over screen.
void Decline(engine::App& app) {
    RunUntil(
        app, [] { return CurrentScreen() == FlowScreen::Continue; }, kMaxFramesPerStep);
    GameManager::Instance()->ContinueToGameOver();
    RunUntil(
        app, [] { return CurrentScreen() == FlowScreen::GameOver; }, kMaxFramesPerStep);
}

}  // namespace

bool Autoplay(engine::App& app, GameScene& game, int rounds, int mode, BotKind bot, uint64_t seed,
              const std::function<void(int round, const RoundResult&)>& report,
              const std::function<void(int shot)>& beforeShot) {
    engine::Random random(seed);
    GamePlayManager& board = *game.play.board;
    engine::Input& input = app.GetInput();
    auto screenPoint = [&](int column) {
        return input.Screen().CanvasToScreen(
            {BoardGeometry::kCellSize * static_cast<float>(column - 2), -400});
    };
    for (int round = 1; round <= rounds; ++round) {
        if (!StartRound(app, board, mode)) {
            engine::log::Error("autoplay: the flow did not start round " + std::to_string(round));
            return false;
        }
        RoundResult result;
        GameState previous = board.State();
        int pressedColumn = -1;
        for (; result.frames < kMaxFramesPerRound; ++result.frames) {
            const GameState state = board.State();
            if (RoundIsOver(state))
                break;
            // A big-number notice pauses the board; the player reads it and plays on.
            if (state == GameState::Pause && CurrentScreen() == FlowScreen::Achievement)
                GameManager::Instance()->AchievementContinue();
            if (state == GameState::Handle && previous != GameState::Handle) {
                result.merges += board.m_Round.mergesSinceShot;
            }
            previous = state;
            if (pressedColumn >= 0) {
                input.QueuePointerUp(screenPoint(pressedColumn));
                pressedColumn = -1;
                ++result.shots;
            } else if (WaitsForAShot(state)) {
                if (beforeShot)
                    beforeShot(result.shots);
                pressedColumn = PickColumn(board, bot, random);
                input.QueuePointerDown(screenPoint(pressedColumn));
            }
            result.largestBrick = std::max(result.largestBrick, LargestBrick(board));
            app.RunFrame();
        }
        if (board.State() == GameState::ContinueWait)
            Decline(app);
        result.score = board.Score();
        result.boardCoins = board.GetMoney();
        report(round, result);
    }
    return true;
}

}  // namespace tumblorax
