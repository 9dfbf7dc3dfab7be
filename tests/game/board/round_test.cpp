/*
 * Follows a round through its stored form: built from the store, taken as a snapshot, ended by a
 * game-over save, and carried on by a continue. The data object stands between store and board,
 * and RefreshInitInfo rebuilds the board from what it holds, so stored values or data fields must
 * be in place before Start or RefreshInitInfo runs.
 */
#include "engine/scene/text_label.h"
#include "game/board/BricksFactoryManager.h"
#include "game/flow/GameManager.h"
#include "tests/game/board/board_fixture.h"

namespace {

class RoundTest : public BoardTest {};

// The snapshot of an unfinished round as the progress store writes it comes back exactly: the
// bricks in place at once, the descent, the score, the continue flag, the coins and the counts.
TEST_F(RoundTest, RestoresAStoredRoundExactly) {
    // The key is the column and the values run from the top row down, so row 0 holds 8 and row 1
    // holds 4. BRICKCOUNT is the total over the columns, here 2 + 1.
    store.SetString("0", "8:4");
    store.SetString("1", "16");
    store.SetInt("BRICKCOUNT", 3);
    store.SetFloat("DOWNVALUE", 37.5f);
    store.SetInt("SCORE", 120);
    store.SetInt("MAXSCORE", 900);
    store.SetInt("BOOLCONTINUEGAME", 1);
    store.SetInt("GETMONEY", 2);
    // Thirteen counts for the values 2, 4, 8 up to 8192, in that order: the first entry, 5,
    // belongs to 2, the third, 1, to 8, and the last, 7, to 8192.
    store.SetString("BRICKNUMDIC", "5:3:1:0:0:0:0:0:0:0:0:0:7");
    Start();

    EXPECT_EQ(BoardColumns(), (Columns{{8, 4}, {16}, {}, {}, {}}));
    std::vector<int> keys;
    for (const auto& [array, column] : board->BricksDic())
        keys.push_back(array);
    // Columns without stored bricks still get an entry, so the map has all five keys.
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(BrickAt(0, 1)->Owner().LocalPosition(), BoardGeometry::CellPosition(0, 1));
    EXPECT_EQ(BrickAt(1, 0)->Owner().LocalPosition(), BoardGeometry::CellPosition(1, 0));
    EXPECT_EQ(BrickAt(0, 1)->m_Index, 1);
    // A restored board stands at the exact descent, fraction included, with no easing towards it.
    EXPECT_EQ(screen.contentRoot->LocalPosition(), (engine::Vec3{0, -37.5f, 0}));
    EXPECT_EQ(board->DownValue(), 37.5f);
    EXPECT_EQ(board->Score(), 120);
    EXPECT_EQ(board->MaxSocre(), 900);
    EXPECT_EQ(board->m_ScoreText->text, "120");
    EXPECT_EQ(board->m_MaxScoreText->text, "900");
    EXPECT_TRUE(board->BoolContinueGame());
    EXPECT_EQ(board->GetMoney(), 2);
    EXPECT_EQ(board->BrickNumDic().size(), 13u);
    EXPECT_EQ(board->BrickNumDic().at(2), 5);
    EXPECT_EQ(board->BrickNumDic().at(8), 1);
    EXPECT_EQ(board->BrickNumDic().at(8192), 7);
    EXPECT_EQ(board->State(), GameState::None);
    EXPECT_EQ(screen.next->Index(), 2);
    EXPECT_FALSE(screen.money->State());
}

TEST_F(RoundTest, SavedRoundMatchesTheBoard) {
    StartWith({{8, 4}, {16}, {}, {}, {2}}, 12);
    const BoardSnapshot snapshot = board->Snapshot();
    EXPECT_EQ(snapshot.columns, (std::map<int, std::vector<int>>{
                                    {0, {8, 4}}, {1, {16}}, {2, {}}, {3, {}}, {4, {2}}}));
    EXPECT_EQ(snapshot.downValue, 12.0f);
    EXPECT_EQ(snapshot.brickNumDic.size(), 13u);
}

TEST_F(RoundTest, NewRoundAfterAFinishedOneStartsEmpty) {
    StartWith({{8, 4}, {16}, {}, {}, {}}, 40);
    board->m_Round.score = 500;
    // The save must come before RefreshInitInfo: it ends the stored round, so the rebuild finds no
    // bricks, and it turns the score of 500 into the best score.
    data->SaveDataForGameOver(board->Score(), 2, false);
    board->RefreshInitInfo();
    EXPECT_EQ(BoardColumns(), Columns(5));
    EXPECT_EQ(board->Score(), 0);
    EXPECT_EQ(board->MaxSocre(), 500);
    EXPECT_EQ(board->DownValue(), 0.0f);
    EXPECT_EQ(screen.contentRoot->LocalPosition(), (engine::Vec3{}));
    EXPECT_FALSE(board->BoolContinueGame());
    EXPECT_EQ(board->GetMoney(), 0);
    EXPECT_EQ(screen.next->Index(), 2);
    EXPECT_GE(screen.next->Value(), 2);
    EXPECT_EQ(board->State(), GameState::None);
    // The bricks of the old board are gone from the scene.
    RunFrames(1);
    EXPECT_EQ(screen.factory->Owner().Children().size(), 1u);  // the template only
}

TEST_F(RoundTest, StoredColumnOutsideTheBoardIsLeftOut) {
    Start();
    data->m_BrickCount = 2;
    // Column 7 lies outside columns 0 to 4. Its brick is dropped although the count includes it,
    // and the valid column still loads.
    data->m_BricksInfo = {{1, {4}}, {7, {8}}};
    board->RefreshInitInfo();
    EXPECT_EQ(BoardColumns(), (Columns{{}, {4}, {}, {}, {}}));
    EXPECT_EQ(board->BricksDic().size(), 5u);
}

// A continue with a column of seven: rows 3-6 drop off after 0.2 s, rows 0-2 stay, the board
// lifts to the top in 0.5 s, and the next bottom-line contact ends the round.
TEST_F(RoundTest, ContinueKeepsTheTopThreeRowsAndLiftsTheBoard) {
    store.SetInt("AD", 0);
    // Seven bricks need nine units of descent to reach the bottom line, so at 40 the first frame
    // in Handle already makes contact.
    StartWith({{2, 4, 2, 4, 2, 4, 2}, {}, {8}, {}, {}}, 40);
    board->ChangeState(GameState::Handle);
    RunFrames(1);
    ASSERT_EQ(board->State(), GameState::ContinueWait);
    // The id is kept instead of the pointer because the brick's object will be gone by the last
    // lookup.
    const uint64_t dropped = BrickAt(0, 3)->Owner().Id();

    board->ContinueGame();
    EXPECT_TRUE(board->BoolContinueGame());
    // The descent value drops to 0 at once, while the content takes its 0.5 s to catch up.
    EXPECT_EQ(board->DownValue(), 0.0f);
    // The checks fall at 0.15 s, before the rows drop, at 0.25 s, after the drop but during the
    // lift, and at 0.55 s, when the lift is over.
    RunSeconds(0.15f);
    EXPECT_EQ(BoardColumns()[0].size(), 7u);
    RunSeconds(0.1f);
    EXPECT_EQ(BoardColumns(), (Columns{{2, 4, 2}, {}, {8}, {}, {}}));
    EXPECT_EQ(board->State(), GameState::ContinueWait);
    EXPECT_LT(screen.contentRoot->LocalPosition().y, 0);
    RunSeconds(0.3f);
    EXPECT_EQ(screen.contentRoot->LocalPosition(), (engine::Vec3{}));
    EXPECT_NE(board->State(), GameState::ContinueWait);
    ASSERT_TRUE(Settle());
    RunSeconds(0.5f);
    EXPECT_EQ(screen.root->GetScene().FindById(dropped), nullptr);

    // The shots continue the alternation under the remaining 2, 4, 2, so nothing merges and the
    // column grows to 3 + 5 = 8 bricks. With the continue spent, that contact ends the round even
    // with ads off.
    for (int value : {4, 2, 4, 2, 4}) {
        ShootValue(0, value);
        ASSERT_TRUE(RunUntil([&] {
            return board->State() == GameState::Handle || board->State() == GameState::GameOver;
        }));
    }
    EXPECT_EQ(board->State(), GameState::GameOver);
    EXPECT_EQ(store.GetInt("BRICKCOUNT"), 0);
}

TEST_F(RoundTest, WithAdsOnAndNoVideoTheRoundEndsWithoutAnOffer) {
    StartWith({{2, 4, 2, 4, 2, 4, 2, 4}, {}, {}, {}, {}});
    board->ChangeState(GameState::Handle);
    RunFrames(1);
    EXPECT_EQ(board->State(), GameState::GameOver);
    // The flow controller's save ends the stored round.
    EXPECT_EQ(store.GetInt("BRICKCOUNT"), 0);
}

}  // namespace
