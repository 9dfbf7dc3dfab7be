#include "game/board/GamePlayManager.h"
#include "game/core/debug_manager.h"
#include "game/progress/ProgressBoard.h"

namespace {

// Stands in when no play board can be reached (no scene is running): saves write an empty
// board, and nothing else happens.
class NoBoard final : public ProgressBoard {
  public:
    BoardSnapshot Snapshot() override {
        DebugManager::Instance()->LogError("GameDataManager: no play board to save");
        return {};
    }
    void SetLevelUpContent(bool) override {}
    int RoundMoney() override { return 0; }
    void AddRoundMoney(int) override {}
};

}  // namespace

ProgressBoard& PlayBoard() {
    static NoBoard noBoard;
    GamePlayManager* board = GamePlayManager::Instance();
    if (board == nullptr)
        return noBoard;
    return *board;
}
