// The game-over panel's share action.
#include "game/flow/GameManager.h"
#include "game/share/ShareScreenshot.h"

void GameManager::GameShare() {
    ShareGameOverScreen();
}
