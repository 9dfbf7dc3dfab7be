#include "game/feedback/ShakeManager.h"

void ShakeManager::DoShake() {
    ScreenShake();
}

void ShakeManager::ScreenShake() {
    ++m_ShakeCount;
}
