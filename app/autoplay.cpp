#include "app/autoplay.h"

#include <algorithm>
#include <vector>

#include "engine/app/app.h"
#include "engine/base/random.h"
#include "game/board/BoardGeometry.h"
#include "game/board/Brick.h"
#include "game/board/GamePlayManager.h"
#include "game/board/Next.h"
#include "game/progress/GameDataManager.h"
#include "game/scene/game_scene.h"

namespace tumblorax {
namespace {

// A round gives up after this many frames (an hour of play) so a stuck bot cannot hang a run.
constexpr long kMaxFramesPerRound = 30L * 60 * 60;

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

void StartRound(GameScene& game, int mode) {
    GameDataManager::Instance()->GameModeInit(mode);
    game.play.board->RefreshInitInfo();
    game.play.board->Show();
    game.play.board->GameStartForWait();
}

// Ends a round the board left on the continue offer the way a player who declines does.
void Decline(GamePlayManager& board) {
    GameDataManager::Instance()->SaveDataForGameOver(board.Score(), 2, board.BoolContinueGame());
    board.ChangeState(GameState::GameOver);
}

}  // namespace

void Autoplay(engine::App& app, GameScene& game, int rounds, int mode, BotKind bot, uint64_t seed,
              const std::function<void(int round, const RoundResult&)>& report) {
    engine::Random random(seed);
    GamePlayManager& board = *game.play.board;
    engine::Input& input = app.GetInput();
    auto screenPoint = [&](int column) {
        return input.Screen().CanvasToScreen(
            {BoardGeometry::kCellSize * static_cast<float>(column - 2), -400});
    };
    for (int round = 1; round <= rounds; ++round) {
        StartRound(game, mode);
        RoundResult result;
        GameState previous = board.State();
        int pressedColumn = -1;
        for (; result.frames < kMaxFramesPerRound; ++result.frames) {
            const GameState state = board.State();
            if (RoundIsOver(state))
                break;
            // A big-number notice pauses the board; the player reads it and plays on.
            if (state == GameState::Pause)
                board.GameStartForWait();
            if (state == GameState::Handle && previous != GameState::Handle) {
                result.merges += board.m_CombineOneTimes;
            }
            previous = state;
            if (pressedColumn >= 0) {
                input.QueuePointerUp(screenPoint(pressedColumn));
                pressedColumn = -1;
                ++result.shots;
            } else if (WaitsForAShot(state)) {
                pressedColumn = PickColumn(board, bot, random);
                input.QueuePointerDown(screenPoint(pressedColumn));
            }
            result.largestBrick = std::max(result.largestBrick, LargestBrick(board));
            app.RunFrame();
        }
        if (board.State() == GameState::ContinueWait)
            Decline(board);
        result.score = board.Score();
        result.boardCoins = board.GetMoney();
        report(round, result);
    }
}

}  // namespace tumblorax
