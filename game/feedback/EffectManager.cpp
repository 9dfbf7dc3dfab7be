#include "game/feedback/EffectManager.h"

void EffectManager::PlayEffect(engine::Vec3 pos, int num) {
    m_Played.push_back({pos, num});
}
