#pragma once

#include "game/skins/SkinType.h"

// The flow controller's actions that the panels' buttons and timers start. The flow
// implements them; the composition root hands them to the panel manager, so the panels do not
// reach up into the flow.
class PanelActions {
  public:
    virtual ~PanelActions() = default;

    virtual void PauseContinue() = 0;
    virtual void PuaseHome() = 0;
    virtual void GameRestart() = 0;
    virtual void PauseRank() = 0;
    virtual void PopGameHome() = 0;
    virtual void PopContinueGame() = 0;
    virtual void PopNewGame() = 0;
    virtual void ContinueToGameOver() = 0;
    virtual void AchievementContinue() = 0;
    virtual void GradeGame(int starCount) = 0;
    virtual void UseSkin(SkinType type) = 0;
    virtual void UnlockSkin(SkinType type, int price) = 0;
};
