#include "game/panels/PanelActions.h"

#include <string>

#include "game/core/debug_manager.h"
#include "game/panels/GameUIManager.h"

namespace {

// Stands in while no flow is bound: every action is logged and does nothing.
class NoActions final : public PanelActions {
  public:
    void PauseContinue() override { Missing("PauseContinue"); }
    void PuaseHome() override { Missing("PuaseHome"); }
    void GameRestart() override { Missing("GameRestart"); }
    void PauseRank() override { Missing("PauseRank"); }
    void PopGameHome() override { Missing("PopGameHome"); }
    void PopContinueGame() override { Missing("PopContinueGame"); }
    void PopNewGame() override { Missing("PopNewGame"); }
    void ContinueToGameOver() override { Missing("ContinueToGameOver"); }
    void AchievementContinue() override { Missing("AchievementContinue"); }
    void GradeGame(int) override { Missing("GradeGame"); }
    void UseSkin(SkinType) override { Missing("UseSkin"); }
    void UnlockSkin(SkinType, int) override { Missing("UnlockSkin"); }

  private:
    // The names are passed as literals, so a renamed or added action needs its own string here to
    // be logged correctly.
    static void Missing(const char* action) {
        DebugManager::Instance()->LogError(std::string("GameUIManager: no flow is bound for ") +
                                           action);
    }
};

}  // namespace

// The result is a reference, so callers need no null check. m_Actions is read on each call, so a
// flow bound later is used from the next action on, provided the caller has not kept the old
// reference.
PanelActions& GameUIManager::Actions() {
    static NoActions none;
    return m_Actions != nullptr ? *m_Actions : none;
}
