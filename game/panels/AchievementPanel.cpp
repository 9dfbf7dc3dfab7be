#include "game/panels/AchievementPanel.h"

#include "engine/scene/text_label.h"
#include "game/flow/GameManager.h"

void AchievementPanel::SetText(const std::string& txt) {
    if (m_textTip != nullptr)
        m_textTip->text = txt;
}

void AchievementPanel::Continue() {
    GameManager::Instance()->AchievementContinue();
}
