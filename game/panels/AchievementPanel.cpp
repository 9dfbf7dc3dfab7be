#include "game/panels/AchievementPanel.h"

#include "engine/scene/text_label.h"
#include "game/panels/GameUIManager.h"
#include "game/panels/TextWrap.h"

void AchievementPanel::SetText(const std::string& txt) {
    // The notice is one long sentence: it is broken into lines that fit the card.
    if (m_textTip != nullptr)
        m_textTip->text = WrapToWidth(txt, m_textTip->fontSize, m_textTip->width);
}

void AchievementPanel::Continue() {
    GameUIManager::Instance()->Actions().AchievementContinue();
}
