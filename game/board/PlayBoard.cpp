#include "game/board/GamePlayManager.h"
#include "game/progress/ProgressBoard.h"

namespace {

// Stands in when no scene is running: an empty board that changes nothing.
class NoBoard final : public ProgressBoard {
  public:
    BoardSnapshot Snapshot() override { return {}; }
    void SetLevelUpContent(bool) override {}
    int RoundMoney() override { return 0; }
    void AddRoundMoney(int) override {}
};

}  // namespace

ProgressBoard& PlayBoard() {
    if (GamePlayManager* board = GamePlayManager::Instance())
        return *board;
    static NoBoard none;
    return none;
}
