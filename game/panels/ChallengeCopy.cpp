/*
 * Turns a round record into a challenge and tries to put it on the clipboard through the device,
 * ending in one of two tips.
 */
#include "game/panels/ChallengeCopy.h"

#include <string>

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "game/panels/GameUIManager.h"
#include "game/records/ChallengeCode.h"
#include "game/records/RoundRecord.h"

void CopyChallenge(const records::RoundRecord& record) {
    const records::Challenge challenge{record.mode, record.replay.seed, record.score};
    // Without a context or device the page stays empty and the copy is skipped, so the player
    // still gets the code in the tip.
    engine::Device* device = engine::HasCurrent() ? engine::Current().device : nullptr;
    const std::string page = device == nullptr ? std::string() : device->PageAddress();
    if (device != nullptr && device->CopyText(records::ChallengeCopyText(challenge, page))) {
        GameUIManager::Instance()->ShowTip("CHALLENGECOPIED");
        return;
    }
    engine::log::Error("Challenge: the challenge was not copied; its code is shown instead");
    GameUIManager::Instance()->ShowTip("CHALLENGENOCOPY", records::EncodeChallenge(challenge));
}
