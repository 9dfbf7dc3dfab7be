#include "game/core/debug_manager.h"
#include "game/progress/ProgressBoard.h"

namespace {

// Stands in until the composition root binds the play board: round coins go nowhere, and the
// first use is logged.
class NoBoard final : public ProgressBoard {
  public:
    int RoundMoney() override {
        Missing();
        return 0;
    }
    void AddRoundMoney(int) override { Missing(); }

  private:
    void Missing() {
        if (logged_)
            return;
        logged_ = true;
        DebugManager::Instance()->LogError("GameDataManager: no play board is bound");
    }
    bool logged_ = false;
};

}  // namespace

ProgressBoard& PlayBoard() {
    static NoBoard noBoard;
    return noBoard;
}
