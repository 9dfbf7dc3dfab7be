/*
 * Lets the greedy bot play rounds in a headless game and, as each round ends, replays its record
 * from inside the round callback. The replay runs on the same app and frame loop as the play, so
 * it must be left and the home screen reached before autoplay goes on. The player's stored entries
 * are compared before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/headless_game.h"
#include "engine/app/app.h"
#include "game/flow/FlowScreen.h"
#include "game/records/RecordsManager.h"

namespace tumblorax {
namespace {

// Plays the round `id` of the book until it ends; its final state must be the recorded one.
bool ReplayMatches(engine::App& app, RecordsManager& records, int id) {
    if (!records.Watch(id))
        return false;
    // The bound is 108,000 frames, so a replay that never reports a result ends the loop instead
    // of hanging the test.
    for (long i = 0; i < 30L * 60 * 60 && !records.LastReplayMatched(); ++i)
        app.RunFrame();
    // No result within the bound counts as a mismatch.
    const bool matched = records.LastReplayMatched().value_or(false);
    records.Playback()->Leave();
    // Leaving takes some frames; up to 60 are run so the caller gets the game back on its home
    // screen.
    for (int i = 0; i < 60 && CurrentScreen() != FlowScreen::Home; ++i)
        app.RunFrame();
    return matched;
}

// Every autoplayed round, watched right after it ended, ends where it ended, and watching it
// changes nothing of the player's progress.
TEST(Replay, EachOfTwentyAutoplayedRoundsReplaysExactly) {
    std::string error;
    auto game = HeadlessGame::Create(TUMBLORAX_BUILD_ASSETS, 7, error);
    ASSERT_NE(game, nullptr) << error;
    RecordsManager& records = *RecordsManager::Instance();
    int replayed = 0;
    std::vector<std::string> failures;
    const bool played = Autoplay(game->App(), game->Game(), 21, 0, BotKind::Greedy, 7,
                                 [&](int round, const RoundResult& result) {
                                     const int id = records.Book().LastPlacement().id;
                                     const auto record = records.Book().Find(id);
                                     // Inside the lambda a failed assertion returns from this
                                     // callback only, and autoplay carries on with the next round.
                                     ASSERT_TRUE(record.has_value()) << "round " << round;
                                     EXPECT_EQ(record->score, result.score);
                                     EXPECT_EQ(record->shots, result.shots);
                                     if (!record->replay.playable)
                                         return;  // the tutorial round
                                     // Taken before the replay starts, so whatever watching writes
                                     // to the store shows up in the comparison below.
                                     const auto before = game->App().Services().store->Entries();
                                     if (ReplayMatches(game->App(), records, id))
                                         ++replayed;
                                     else
                                         failures.push_back("round " + std::to_string(round));
                                     EXPECT_EQ(game->App().Services().store->Entries(), before)
                                         << "round " << round;
                                 });
    EXPECT_TRUE(played);
    // Of the 21 rounds played, the tutorial round has no playable replay, which leaves 20.
    EXPECT_EQ(replayed, 20);
    EXPECT_TRUE(failures.empty()) << failures.front();
}

}  // namespace
}  // namespace tumblorax
