#include "game/panels/ChallengeCopy.h"

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "game/panels/GameUIManager.h"

void CopyChallenge(const std::string& text, const std::string& code) {
    engine::Device* device = engine::HasCurrent() ? engine::Current().device : nullptr;
    if (device != nullptr && device->CopyText(text)) {
        GameUIManager::Instance()->ShowTip("CHALLENGECOPIED");
        return;
    }
    engine::log::Error("Challenge: the platform did not copy the challenge; its code is shown");
    GameUIManager::Instance()->ShowTip("CHALLENGENOCOPY", code);
}
