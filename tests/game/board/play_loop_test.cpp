#include "game/board/AimGuide.h"
#include "game/feedback/TextTweener.h"
#include "game/flow/GameManager.h"
#include "game/panels/GameUIManager.h"
#include "tests/game/board/board_fixture.h"

namespace {

TEST(ColumnAt, ZonesOf101UnitsWithBoundariesOnTheRight) {
    // The inner boundaries lie at 0.5 and 1.5 zone widths from the centre: 50.5 and 151.5 on both
    // sides. An x exactly on a boundary belongs to the column on its right, so -50.5 gives 2 and
    // 50.5 gives 3. The outer columns have no far edge, which the 1e9 pair checks.
    const std::pair<float, int> cases[] = {
        {-300, 0},  {-151.6f, 0}, {-151.5f, 1}, {-50.6f, 1}, {-50.5f, 2}, {0, 2},     {50.4f, 2},
        {50.5f, 3}, {151.4f, 3},  {151.5f, 4},  {300, 4},    {1e9f, 4},   {-1e9f, 0},
    };
    for (const auto& [x, column] : cases)
        EXPECT_EQ(BoardGeometry::ColumnAt(x), column) << x;
}

class PlayLoopTest : public BoardTest {};

TEST_F(PlayLoopTest, ReleaseFiresABrickThatFliesFromTheSpawnLineToItsCell) {
    StartWith({{}, {}, {}, {2, 4}, {}});
    // The 8 differs from the 4 above it, so no merge can consume the shot and the pointer taken
    // below stays good through Settle.
    ShootValue(3, 8);
    // The shot already holds row 2 of its column while it is still in flight.
    Brick* shot = BrickAt(3, 2);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->m_Number, 8);
    EXPECT_EQ(board->m_Round.lastColumn, 3);
    EXPECT_TRUE(board->m_Round.hit);
    EXPECT_EQ(board->State(), GameState::Tween);
    // One frame of flight: still near the spawn line, below its cell.
    EXPECT_LT(shot->Owner().LocalPosition().y, BoardGeometry::CellPosition(3, 2).y - 200);
    // The waiting brick is back under the middle column as soon as the shot has left.
    EXPECT_EQ(screen.next->Index(), 2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(shot->Owner().LocalPosition(), BoardGeometry::CellPosition(3, 2));
}

// While the board is busy with a shot the waiting brick shows faded (a press then is not taken);
// it is whole again once it can be shot.
TEST_F(PlayLoopTest, TheWaitingBrickShowsFadedWhileItCannotBeShot) {
    StartWith({{}, {}, {8}, {}, {}});
    const auto shown = [this] { return screen.next->m_Image->color.a; };
    RunFrames(1);
    EXPECT_EQ(shown(), 1.0f) << "waiting for the first shot";
    ShootValue(2, 8);
    EXPECT_LT(shown(), 0.5f) << "the shot is in flight";
    ASSERT_TRUE(RunUntil([this] { return board->State() == GameState::Check; }));
    RunFrames(1);
    EXPECT_LT(shown(), 0.5f) << "the merge runs";
    ASSERT_TRUE(Settle());
    RunFrames(1);
    EXPECT_EQ(shown(), 1.0f);
}

// While a press is held the board shows where the shot goes: a lane up the column under the
// pointer from the bottom line, and the waiting brick, faint, in the cell it will fly to.
TEST_F(PlayLoopTest, AHeldPressShowsTheLaneAndTheLandingCellOfTheShot) {
    StartWith({{}, {}, {}, {2, 4}, {}}, 30);
    StopDescent();
    AimGuide& aim = *screen.aim;
    EXPECT_FALSE(aim.m_Lane->Owner().ActiveSelf());
    Press(ColumnPoint(3));
    RunFrames(2);
    const float contentY = board->m_ContentRoot->LocalPosition().y;
    const engine::Vec3 landing = aim.m_Landing->Owner().LocalPosition();
    EXPECT_EQ(landing.x, BoardGeometry::CellPosition(3, 2).x);
    EXPECT_FLOAT_EQ(landing.y, BoardGeometry::CellPosition(3, 2).y + contentY);
    EXPECT_EQ(aim.m_Landing->sprite, screen.next->m_Image->sprite);
    ASSERT_TRUE(aim.m_Lane->Owner().ActiveSelf());
    const engine::Vec3 lane = aim.m_Lane->Owner().LocalPosition();
    EXPECT_FLOAT_EQ(lane.y - aim.m_Lane->size.y / 2, BoardGeometry::kBottomLine);
    EXPECT_FLOAT_EQ(lane.y + aim.m_Lane->size.y / 2, landing.y + BoardGeometry::kCellSize / 2);

    Move(ColumnPoint(0));
    RunFrames(1);
    EXPECT_EQ(aim.m_Landing->Owner().LocalPosition().x, BoardGeometry::CellPosition(0, 0).x);
    Release(ColumnPoint(0));
    RunFrames(1);
    EXPECT_FALSE(aim.m_Lane->Owner().ActiveSelf());
    EXPECT_FALSE(aim.m_Landing->Owner().ActiveSelf());
}

TEST_F(PlayLoopTest, PressAboveTheInputAreaIsIgnored) {
    StartWith({{}, {}, {}, {}, {}});
    // Viewport y of canvas y 400 is (400 + 568) / 1136 = 0.85.
    Press({-210, 400});
    RunFrames(1);
    EXPECT_EQ(screen.next->Index(), 2);
    // This release lies in the input area, but without an accepted press it has nothing to fire,
    // so the hint state and the five empty columns remain.
    Release({-210, -400});
    RunFrames(1);
    EXPECT_EQ(board->State(), GameState::StartWait);
    EXPECT_EQ(BoardColumns(), Columns(5));
}

TEST_F(PlayLoopTest, DragFromColumn0To4FiresInto4) {
    StartWith({{}, {}, {}, {}, {}});
    Press(ColumnPoint(0));
    RunFrames(1);
    EXPECT_EQ(screen.next->Index(), 0);
    EXPECT_EQ(screen.next->Owner().LocalPosition().x, -210);
    // Every move gets its own frame, so the waiting brick is seen to follow the finger column by
    // column and not just to end up in the last one.
    for (int column = 1; column <= 4; ++column) {
        Move(ColumnPoint(column));
        RunFrames(1);
        EXPECT_EQ(screen.next->Index(), column);
    }
    EXPECT_EQ(screen.next->Owner().LocalPosition().x, 210);
    // The release fires wherever it happens, even above the input area.
    Release({210, 500});
    RunFrames(1);
    const Columns columns = BoardColumns();
    ASSERT_EQ(columns[4].size(), 1u);
    for (int column = 0; column < 4; ++column)
        EXPECT_TRUE(columns[column].empty());
}

TEST_F(PlayLoopTest, StartWaitHoldsTheBoardUntilTheFirstShotHidesTheHint) {
    StartWith({{2}, {}, {}, {}, {}}, 30);
    EXPECT_EQ(board->State(), GameState::StartWait);
    EXPECT_TRUE(screen.startHint->Owner().ActiveSelf());
    RunSeconds(1);
    // The stored descent of 30 must survive a full second, because StartWait does not move the
    // board.
    EXPECT_FLOAT_EQ(board->DownValue(), 30);
    Shoot(1);
    EXPECT_FALSE(screen.startHint->Owner().ActiveSelf());
    EXPECT_FALSE(screen.startHint->m_Play);
    ASSERT_TRUE(Settle());
    RunSeconds(1);
    // The shot pushes the board back by HitValue. A descent above 30 - HitValue a second after
    // settling shows that the board now moves.
    EXPECT_GT(board->DownValue(), 30 - data->HitValue());
}

// Mode 0 descends 2.4 x 6 = 14.4 units a second; the content follows the whole units of the
// descent, 30 % of the remaining way each frame.
TEST_F(PlayLoopTest, MovementDescendsAtTheStoredSpeed) {
    StartWith({{}, {}, {}, {}, {}});
    board->ChangeState(GameState::Handle);
    RunSeconds(2);
    EXPECT_NEAR(board->DownValue(), 28.8f, 0.01f);
    const float y = screen.contentRoot->LocalPosition().y;
    // After 2 s the descent is 28.8, of which the content follows 28 whole units. It may reach -28
    // but not pass it, and the bound of -20 leaves room for the easing to lag behind.
    EXPECT_LT(y, -20);
    EXPECT_GE(y, -28);
}

TEST_F(PlayLoopTest, PauseHomeContinueWaitAndGameOverStandStill) {
    StartWith({{2}, {}, {}, {}, {}}, 10);
    // The states run one after another on the same board, so a drift in one also fails those after
    // it. At 14.4 units a second, half a second of descent would add 7.2 to the 10.
    for (GameState state :
         {GameState::None, GameState::Pause, GameState::ContinueWait, GameState::GameOver}) {
        board->ChangeState(state);
        RunSeconds(0.5f);
        EXPECT_FLOAT_EQ(board->DownValue(), 10) << GameStateName(state);
    }
}

TEST_F(PlayLoopTest, GamePlayResumesIntoTheHintOrTheMergePasses) {
    StartWith({{}, {}, {}, {}, {}});
    board->GamePause();
    // GamePlay chooses the state by the start hint: while it is showing, play resumes in
    // StartWait; once it is hidden, play resumes in Tween, where the merge passes run.
    board->GamePlay();
    EXPECT_EQ(board->State(), GameState::StartWait);
    screen.startHint->Hide();
    board->GamePause();
    board->GamePlay();
    EXPECT_EQ(board->State(), GameState::Tween);
}

TEST_F(PlayLoopTest, TutorialShotLandsInTheMiddleWithoutAMergePass) {
    // The tutorial flag has to be cleared before StartWith, since the state and the waiting value
    // of 2 are already checked right after it.
    store.SetInt("COURSE", 0);
    StartWith({{}, {}, {}, {}, {}});
    EXPECT_EQ(board->State(), GameState::CourseHandle);
    EXPECT_FALSE(screen.startHint->Owner().ActiveSelf());
    EXPECT_TRUE(ui->m_Course->Owner().ActiveSelf());
    EXPECT_TRUE(ui->m_Course->m_Play);
    EXPECT_EQ(screen.next->Value(), 2);

    Press(ColumnPoint(4));
    RunFrames(1);
    EXPECT_EQ(screen.next->Index(), 4);
    Move(ColumnPoint(0));
    RunFrames(1);
    EXPECT_EQ(screen.next->Index(), 4);  // no hold step in the tutorial
    Release(ColumnPoint(0));
    RunFrames(1);
    // Pressed at column 4 and released at column 0, the tutorial shot still lands in column 2. The
    // state is Handle after a single frame, where a normal shot would be in Tween.
    EXPECT_EQ(BoardColumns(), (Columns{{}, {}, {2}, {}, {}}));
    EXPECT_EQ(board->State(), GameState::Handle);
    EXPECT_TRUE(data->Course());
    EXPECT_EQ(store.GetInt("COURSE"), 1);
    // The finger stopped at the press and went away with the shot.
    EXPECT_FALSE(ui->m_Course->m_Play);
    EXPECT_FALSE(ui->m_Course->Owner().ActiveSelf());
    // Drawn by the shot before the tutorial was recorded as done.
    EXPECT_EQ(screen.next->Value(), 2);
    EXPECT_TRUE(board->m_Round.hit);
}

TEST_F(PlayLoopTest, EightBricksEndTheRoundAtTheTop) {
    // Alternating 2 and 4 leaves no equal neighbours, so no merge can shorten the column. Eight
    // bricks touch the bottom line with no descent at all, so one frame in Handle is enough.
    StartWith({{2, 4, 2, 4, 2, 4, 2, 4}, {}, {}, {}, {}});
    board->ChangeState(GameState::Handle);
    RunFrames(1);
    EXPECT_EQ(board->State(), GameState::GameOver);
    // The flow controller's game-over save ends the stored round.
    EXPECT_EQ(store.GetInt("BRICKCOUNT"), 0);
}

TEST_F(PlayLoopTest, SevenBricksEndTheRoundAfterNineUnitsOfDescent) {
    store.SetInt("AD", 0);  // ads off: the continue is offered without a video
    StartWith({{2, 4, 2, 4, 2, 4, 2}, {}, {}, {}, {}}, 8);
    board->ChangeState(GameState::Handle);
    RunFrames(1);
    EXPECT_EQ(board->State(), GameState::Handle);
    ASSERT_TRUE(RunUntil([&] { return board->State() != GameState::Handle; }));
    // Contact is judged by where the content really is, which trails DownValue. Starting from 8,
    // the round has to stop with the content between 9 and 10 units down.
    EXPECT_LE(screen.contentRoot->LocalPosition().y, -9);
    EXPECT_GT(screen.contentRoot->LocalPosition().y, -10);
    EXPECT_EQ(board->State(), GameState::ContinueWait);
    // The offer saves nothing: the stored round is still there.
    EXPECT_EQ(store.GetInt("BRICKCOUNT"), 7);
}

TEST_F(PlayLoopTest, DebugKeysActOnlyWithTheDebugSwitch) {
    StartWith({{}, {}, {}, {}, {}});
    store.SetInt("MONEY", 40);
    Key("t");
    RunFrames(1);
    // The t key goes first in both halves because d, once active, empties the whole store.
    Key("d");
    RunFrames(1);
    EXPECT_EQ(store.GetInt("MONEY"), 40);
    EXPECT_EQ(board->m_Round.noticeShown, 0);
    EXPECT_EQ(board->State(), GameState::StartWait);

    board->m_DebugKeys = true;
    Key("t");
    RunFrames(1);
    EXPECT_EQ(board->m_Round.noticeShown, 1);
    EXPECT_EQ(board->State(), GameState::Pause);
    // The d key acts even though the t key has just paused the board.
    Key("d");
    RunFrames(1);
    EXPECT_TRUE(store.Entries().empty());
}

// At the bottom line the continue is offered once per round, and only when the bound call says
// it can be (with ads on, a rewarded video is ready; the flow tests play both through the ads).
struct BottomLineCase {
    bool available;
    // Whether this round has already spent its one continue.
    bool continueUsed;
    // The state one frame after the column touches the bottom line.
    GameState after;
};

class BottomLineTest : public BoardTest, public ::testing::WithParamInterface<BottomLineCase> {};

TEST_P(BottomLineTest, OffersTheContinueOnlyWhenItCanBeWatched) {
    const BottomLineCase& c = GetParam();
    StartWith({{2, 4, 2, 4, 2, 4, 2, 4}, {}, {}, {}, {}});
    int asked = 0;
    board->m_Calls.continueAvailable = [&] {
        ++asked;
        return c.available;
    };
    board->m_Round.continueUsed = c.continueUsed;
    board->ChangeState(GameState::Handle);
    RunFrames(1);
    EXPECT_EQ(board->State(), c.after);
    EXPECT_EQ(asked, c.continueUsed ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Board, BottomLineTest,
                         ::testing::Values(BottomLineCase{true, false, GameState::ContinueWait},
                                           BottomLineCase{false, false, GameState::GameOver},
                                           BottomLineCase{true, true, GameState::GameOver}));

}  // namespace
