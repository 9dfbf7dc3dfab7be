#include "game/panels/PopPanel.h"

#include "game/flow/GameManager.h"

void PopPanel::Open(std::function<void()> callBack, float dealy) {
    Refresh();
    m_Dealy = dealy;
    FadeIn(std::move(callBack));
}

void PopPanel::Home() {
    GameManager::Instance()->PopGameHome();
}

void PopPanel::Continue() {
    GameManager::Instance()->PopContinueGame();
}

void PopPanel::NewGame() {
    GameManager::Instance()->PopNewGame();
}
