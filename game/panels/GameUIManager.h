#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/core/scene_singleton.h"

// The panel manager. So far it carries only what the play board calls: the tutorial finger and
// the achievement notice. Each call is recorded in m_Calls, in order; the notice text is kept.
class GameUIManager : public SceneSingleton<GameUIManager> {
  public:
    std::vector<std::string> m_Calls;
    std::string m_AchievementText;

    void ShowCourse();
    void StopCourse();
    void HideCourse();
    void SetAchievementText(const std::string& txt);
    void OpenAchievementPanel(const std::function<void()>& callBack, float dealy);
};
