#pragma once

#include "game/ads/AdManager.h"
#include "game/board/GamePlayManager.h"
#include "game/panels/GameUIManager.h"
#include "game/progress/GameDataManager.h"
#include "game/records/RecordsManager.h"

// Short ways to the managers the flow controller drives; its source files share them.
namespace flow_managers {

inline GamePlayManager& Board() {
    return *GamePlayManager::Instance();
}
inline GameDataManager& Data() {
    return *GameDataManager::Instance();
}
inline GameUIManager& UI() {
    return *GameUIManager::Instance();
}
inline AdManager& Ads() {
    return *AdManager::Instance();
}
inline RecordsManager& Records() {
    return *RecordsManager::Instance();
}

}  // namespace flow_managers
