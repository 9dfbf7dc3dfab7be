// The game-over panel's share action.
#include <string>

#include "engine/app/context.h"
#include "engine/device/device.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/GameManager.h"
#include "game/records/ChallengeCode.h"
#include "game/records/RecordsManager.h"
#include "game/share/ShareScreenshot.h"

namespace {

// The round that just ended is the record book's newest round: its score and its challenge as
// "Challenge a friend" would pass it on; after a daily round, the day's challenge with the
// day's ranked score ("Share today's"). Without a record, the board's score goes alone.
SharedRound RoundToShare() {
    const RecordsManager* records = RecordsManager::Instance();
    const auto last =
        records == nullptr ? std::vector<records::RoundRecord>{} : records->Book().Last();
    if (last.empty()) {
        const GamePlayManager* board = GamePlayManager::Instance();
        return {board == nullptr ? 0 : board->Score(), {}};
    }
    const records::RoundRecord& round = last.front();
    const engine::Device* device = engine::HasCurrent() ? engine::Current().device : nullptr;
    const std::string page = device == nullptr ? std::string() : device->PageAddress();
    if (const auto today = records->TodaysChallenge())
        return {today->score, records::ChallengeCopyText(*today, page), true};
    return {round.score,
            records::ChallengeCopyText({round.mode, round.replay.seed, round.score}, page)};
}

}  // namespace

void GameManager::GameShare() {
    ShareGameOverScreen(RoundToShare());
}
