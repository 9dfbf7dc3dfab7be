/*
 * Collects round records by letting the greedy bot play a headless game and copying each round's
 * record out of the book as it ends.
 */
#include "app/recorded_rounds.h"

#include <memory>

#include "app/autoplay.h"
#include "app/headless_game.h"
#include "game/records/RecordsManager.h"

namespace tumblorax {

std::vector<records::RoundRecord> RecordedRounds(const std::string& assetsDir, uint64_t seed,
                                                 int rounds, std::string& error, int mode) {
    std::vector<records::RoundRecord> out;
    auto game = HeadlessGame::Create(assetsDir, seed, error);
    if (!game)
        return out;
    // Fetched after Create, which builds the game's managers.
    RecordsManager& book = *RecordsManager::Instance();
    Autoplay(game->App(), game->Game(), rounds, mode, BotKind::Greedy, seed,
             [&](int, const RoundResult&) {
                 // Rounds without a playable replay are skipped, so fewer records than `rounds`
                 // may come back.
                 const auto record = book.Book().Find(book.Book().LastPlacement().id);
                 if (record && record->replay.playable)
                     out.push_back(*record);
             });
    return out;
}

}  // namespace tumblorax
