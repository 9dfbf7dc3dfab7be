#pragma once

#include <functional>
#include <memory>
#include <utility>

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

// Closes every open panel and runs `then` once, when the first of their exits completes.
// Closing the current panel runs its callback once per panel that was open; a round starts,
// resumes or continues once however many panels were over it (Play again under the rating
// prompt closes two).
inline void CloseOpenPanelsThen(std::function<void()> then) {
    auto pending = std::make_shared<std::function<void()>>(std::move(then));
    UI().CloseCurrentPanel(
        [pending] {
            if (const std::function<void()> run = std::exchange(*pending, nullptr))
                run();
        },
        0);
}

}  // namespace flow_managers
