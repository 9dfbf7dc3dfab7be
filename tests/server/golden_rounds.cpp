#include "tests/server/golden_rounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/autoplay.h"
#include "app/headless_game.h"
#include "game/records/RecordsManager.h"

namespace board_testing {

const std::vector<records::RoundRecord>& GoldenRounds() {
    static const std::vector<records::RoundRecord> rounds = [] {
        std::vector<records::RoundRecord> out;
        std::string error;
        auto game = tumblorax::HeadlessGame::Create(TUMBLORAX_BUILD_ASSETS, 7, error);
        if (!game) {
            ADD_FAILURE() << error;
            return out;
        }
        RecordsManager& book = *RecordsManager::Instance();
        tumblorax::Autoplay(game->App(), game->Game(), 4, 0, tumblorax::BotKind::Greedy, 7,
                            [&](int, const tumblorax::RoundResult&) {
                                const auto record =
                                    book.Book().Find(book.Book().LastPlacement().id);
                                if (record && record->replay.playable)
                                    out.push_back(*record);
                            });
        return out;
    }();
    return rounds;
}

}  // namespace board_testing
