#include "game/feedback/ScoreHitManager.h"

void ScoreHitManager::ShowScore(int score, engine::Vec3 pos) {
    m_Shown.push_back({score, pos});
}
