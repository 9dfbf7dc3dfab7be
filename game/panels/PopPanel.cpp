/*
 * Fades in the resume prompt and forwards its three choices to the bound flow.
 */
#include "game/panels/PopPanel.h"

#include "game/panels/GameUIManager.h"

void PopPanel::Open(std::function<void()> callBack, float dealy) {
    Refresh();
    // FadeIn reads no delay argument, so m_Dealy is set first.
    m_Dealy = dealy;
    FadeIn(std::move(callBack));
}

void PopPanel::Home() {
    GameUIManager::Instance()->Actions().PopGameHome();
}

void PopPanel::Continue() {
    GameUIManager::Instance()->Actions().PopContinueGame();
}

void PopPanel::NewGame() {
    GameUIManager::Instance()->Actions().PopNewGame();
}
