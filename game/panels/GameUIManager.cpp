#include "game/panels/GameUIManager.h"

void GameUIManager::Init() {
    colorMap = LoadColorMap();
}

void GameUIManager::ShowCourse() {
    m_Calls.emplace_back("ShowCourse");
}

void GameUIManager::StopCourse() {
    m_Calls.emplace_back("StopCourse");
}

void GameUIManager::HideCourse() {
    m_Calls.emplace_back("HideCourse");
}

void GameUIManager::SetAchievementText(const std::string& txt) {
    m_Calls.emplace_back("SetAchievementText");
    m_AchievementText = txt;
}

void GameUIManager::OpenAchievementPanel(CallBack /*callback*/, float /*dealy*/) {
    m_Calls.emplace_back("OpenAchievementPanel");
}
