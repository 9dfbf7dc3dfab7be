/*
 * Checks how the board settings are loaded and what the play screen builds from them. Two tests
 * call LoadBoardSettings directly, one with the packaged table and one without it; the third
 * changes the fixture's settings and then calls Start, which must come second because the screen
 * is built from those values.
 */
#include "game/board/BricksFactoryManager.h"
#include "tests/game/board/board_fixture.h"

namespace {

class PlayScreenTest : public BoardTest {};

TEST_F(PlayScreenTest, PackagedBoardSettingsAreRead) {
    const BoardSettings loaded = LoadBoardSettings();
    EXPECT_TRUE(errors.empty());
    EXPECT_GT(loaded.MaxValue, 0);
    EXPECT_FALSE(loaded.ValueList.empty());
    for (const auto& row : loaded.ValueList) {
        EXPECT_GE(row.Value, 2);
        // A power of two shares no bit with the number below it: 8 & 7 is 0, but 6 & 5 is 4. Zero
        // would pass this test too, so the lower bound of 2 is checked separately.
        EXPECT_EQ(row.Value & (row.Value - 1), 0) << row.Value;
    }
}

TEST_F(PlayScreenTest, MissingTableGivesTheBuiltInSettingsWithAnError) {
    engine::Assets empty{std::filesystem::temp_directory_path() / "tumblorax-no-assets"};
    engine::Current().assets = &empty;
    const BoardSettings loaded = LoadBoardSettings();
    // The global pointer must go back to the fixture's assets before the local object it points to
    // is destroyed.
    engine::Current().assets = &assets;
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(loaded.MaxValue, BoardSettings{}.MaxValue);
    EXPECT_EQ(loaded.ValueList.size(), BoardSettings{}.ValueList.size());
}

// The scene the board expects: the factory at the origin of the moving content, the waiting
// brick under the middle column, the coin hidden, and the board's references wired.
TEST_F(PlayScreenTest, BuildsTheBoardsObjectsAndWiresTheBoard) {
    settings.MaxValue = 2048;
    settings.BrickTime = 0.25f;
    Start();
    EXPECT_EQ(board->m_MaxValue, 2048);
    EXPECT_EQ(board->m_ContentRoot, screen.contentRoot);
    EXPECT_EQ(screen.factory->Owner().Parent(), screen.contentRoot);
    EXPECT_EQ(screen.factory->Owner().LocalPosition(), (engine::Vec3{}));
    EXPECT_EQ(screen.brickTemplate->GetComponent<Brick>()->m_Time, 0.25f);
    EXPECT_FALSE(screen.brickTemplate->ActiveSelf());
    EXPECT_EQ(screen.next->Owner().LocalPosition(), BoardGeometry::WaitingPosition(2));
    EXPECT_FALSE(screen.money->m_Money->ActiveSelf());
    EXPECT_EQ(BricksFactoryManager::Instance(), screen.factory);
    EXPECT_EQ(MoneyManager::Instance(), screen.money);
    EXPECT_EQ(GamePlayManager::Instance(), board);
    EXPECT_EQ(data->ValueList().size(), settings.ValueList.size());
    EXPECT_TRUE(errors.empty());
}

}  // namespace
