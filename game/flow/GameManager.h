#pragma once

#include <string>
#include <vector>

#include "game/core/scene_singleton.h"

// The flow controller. So far it carries only what the play board calls: the bottom-line
// outcomes and the tutorial hooks. Each call is recorded in m_Calls, in order.
class GameManager : public SceneSingleton<GameManager> {
  public:
    std::vector<std::string> m_Calls;

    // The round ends without a continue offer: progress is saved and the board stops.
    void GameOver();
    // The continue is offered: the board waits.
    void OpenContinuePanel();
    // The tutorial finger stops once the tutorial press has been made.
    void StopCourse();
    // The tutorial shot was fired: the tutorial is recorded as done.
    void CompleteCourse();
};
