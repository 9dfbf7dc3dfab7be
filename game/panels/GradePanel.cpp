/*
 * Passes the player's rating to the flow's actions: a star button repaints the row and reports its
 * count at once, while the rate button reports five whatever was lit before.
 */
#include "game/panels/GradePanel.h"

#include "engine/scene/image.h"
#include "game/panels/EscapeKey.h"
#include "game/panels/GameUIManager.h"

void GradePanel::Init() {
    Out();
    Hide();
    m_StarCount = 5;
}

void GradePanel::ChooseStar(int count) {
    m_StarCount = count;
    for (size_t i = 0; i < m_Stars.size(); ++i) {
        // Indices start at 0, so a count of 3 lights stars 0, 1 and 2.
        if (m_Stars[i] != nullptr)
            m_Stars[i]->sprite = static_cast<int>(i) < count ? m_Enable : m_Disable;
    }
    GameUIManager::Instance()->Actions().GradeGame(count);
}

void GradePanel::GradeIt() {
    m_StarCount = 5;
    GameUIManager::Instance()->Actions().GradeGame(5);
}

void GradePanel::GradeLater() {
    Close(nullptr, 0);
}

void GradePanel::Update(float /*deltaTime*/) {
    if (EscapeCloses(*this))
        GradeLater();
}
