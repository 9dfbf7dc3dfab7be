// Building the board from the stored progress, the round's continue and the bonus clear.
#include <algorithm>
#include <string>

#include "engine/app/context.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "engine/tween/routines.h"
#include "engine/tween/tween_runner.h"
#include "game/board/BoardGeometry.h"
#include "game/board/Brick.h"
#include "game/board/BricksFactoryManager.h"
#include "game/board/GamePlayManager.h"
#include "game/board/MoneyManager.h"
#include "game/board/Next.h"
#include "game/core/debug_manager.h"
#include "game/feedback/TextTweener.h"
#include "game/localization/Localization.h"
#include "game/round/RoundSetup.h"

namespace {

// Counted from the start of the continue, not from the end of the lift: ContinueGame starts both
// together.
constexpr float kContinueDropDelay = 0.2f;
// The bonus clear's flash: how white it starts and how long it fades.
constexpr float kClearFlashAlpha = 0.7f;
constexpr float kClearFlashSeconds = 0.45f;
constexpr const char* kBonusClearKey = "BONUSCLEAR";

}  // namespace

// Sets up a round from the setup and the stored progress; a call that is not bound gives default
// values. The order matters: LoadData reads m_Setup and fills what ClearData emptied, and the
// draws begin before NextValue is asked for the first brick.
void GamePlayManager::RefreshInitInfo() {
    m_Setup = m_Calls.roundSetup ? m_Calls.roundSetup() : RoundSetup{};
    const SavedRound stored = m_Calls.storedRound ? m_Calls.storedRound() : SavedRound{};
    ClearData();
    LoadData(stored);
    BeginRoundDraws(stored);
    if (m_ScoreText != nullptr)
        m_ScoreText->text = std::to_string(m_Round.score);
    if (m_MaxScoreText != nullptr)
        m_MaxScoreText->text = std::to_string(m_MaxScore);
    // A positive descent lowers the board: 1.5 puts the content root at y -1.5.
    SetContentRootPosition({0, -m_Round.descent, 0});
    PlaceNext(BoardGeometry::kMiddleColumn, NextValue());
    m_State = GameState::None;
    m_Held = false;
    m_WaitRunning = false;
    // The round starts without a coin, resumed or not. The coin on screen and the rules' record of
    // it are cleared together so that they agree.
    MoneyManager::Instance()->Hide();
    m_Round.coin = {};
    m_Round.mergesSinceCoin = 0;
    m_Tally = {};
    m_ScriptedShot = -1;
}

void GamePlayManager::ClearData() {
    for (auto& [array, column] : m_BricksDic) {
        for (Brick* brick : column)
            DestroyBrick(*brick);
    }
    // The map holds plain pointers, so the bricks had to be destroyed first; once it is cleared,
    // nothing here could reach them.
    m_BricksDic.clear();
    m_Round.columns = {};
    m_Round.score = 0;
    m_Round.descent = 0;
    m_Round.continueUsed = false;
    m_isOpenLevelUpTip = false;
    m_Round.roundCoins = 0;
}

// Fills the rules' state from the stored round, then builds the bricks from that state. m_Setup
// must already be set. Without the resumed flag the columns stay empty and the descent is 0, but
// score, coins, speed and counts are still taken from the stored data.
void GamePlayManager::LoadData(const SavedRound& stored) {
    const BoardSnapshot& board = stored.board;
    m_MaxScore = stored.bestScore;
    m_Round.score = stored.score;
    m_HitValue = m_Setup.config.hitValue;
    m_CombineValue = m_Setup.config.combineValue;
    m_Round.descent = stored.resumed ? board.downValue : 0.0f;
    m_Round.continueUsed = stored.continueUsed;
    m_Round.roundCoins = board.roundCoins;
    m_Round.speed = board.downSpeed;
    m_Round.noticeShown = board.noticeShown;
    m_Round.tutorialComplete = !m_Setup.tutorial;

    m_Round.columns = {};
    if (stored.resumed) {
        for (const auto& [array, values] : board.columns) {
            // The key comes from stored data and indexes a fixed set of columns below. A negative
            // one would turn into a huge index in the cast to size_t.
            if (array < 0 || array >= BoardGeometry::kColumns) {
                DebugManager::Instance()->LogError("GamePlayManager.LoadData: stored column " +
                                                   std::to_string(array) +
                                                   " is not on the board; its bricks are left out");
                continue;
            }
            rules::Column& cells = m_Round.columns[static_cast<size_t>(array)];
            // The stored order becomes the rows: the values 8, 4 put 8 in row 0 and 4 in row 1.
            for (int value : values)
                cells.push_back({.value = value});
        }
    }
    BuildBricks();

    m_Round.counts.clear();
    // Walks the doubling values: k 0 gives 2, k 1 gives 4, k 10 would give 2048. A value missing
    // from the store is written as 0, so every counted value has an entry.
    for (int k = 0; k < rules::kCountedValues; ++k) {
        const int value = 2 << k;
        const auto it = board.brickNumDic.find(value);
        m_Round.counts[value] = it != board.brickNumDic.end() ? it->second : 0;
    }
}

// Replaces all bricks with new ones made from m_Round.columns, which must be filled first. Both
// LoadData and PutBack rely on it, so bricks never need to be stored themselves.
void GamePlayManager::BuildBricks() {
    for (auto& [array, column] : m_BricksDic) {
        for (Brick* brick : column)
            DestroyBrick(*brick);
    }
    m_BricksDic.clear();
    for (int array = 0; array < BoardGeometry::kColumns; ++array) {
        std::vector<Brick*>& column = m_BricksDic[array];
        for (const rules::Cell& cell : m_Round.columns[static_cast<size_t>(array)]) {
            // The row is the number of bricks placed so far, which keeps each brick's row equal to
            // its index in the vector. PlayEvent and DropBricks erase by that index.
            const int row = static_cast<int>(column.size());
            Brick* brick =
                BricksFactoryManager::Instance()->CreateBrick(array, row, cell.value, m_MaxValue);
            if (brick == nullptr)
                continue;
            // Set straight on its cell without a move, so a rebuilt board appears at rest.
            brick->Owner().SetLocalPosition(BoardGeometry::CellPosition(array, row));
            brick->CountMovingIn(&m_MovingBricks);
            column.push_back(brick);
        }
    }
}

// A round can be kept only while it is paused and held with no lift or clear under way. KeptRound
// has no place for a pending wait, so one would be lost.
bool GamePlayManager::CanKeepRound() const {
    return m_State == GameState::Pause && m_Held && !m_WaitRunning && m_Tally.ticks >= 0;
}

// Copies plain state only. Bricks are left out because PutBack rebuilds them from the round's
// columns. Without a next brick, the middle column and the value 0 are recorded.
GamePlayManager::KeptRound GamePlayManager::KeepRound() const {
    return {.round = m_Round,
            .streams = m_Streams,
            .streamsPlayed = m_StreamsPlayed,
            .tally = m_Tally,
            .resumedSteps = m_ResumedSteps,
            .hitValue = m_HitValue,
            .combineValue = m_CombineValue,
            .maxScore = m_MaxScore,
            .levelUpTip = m_isOpenLevelUpTip,
            .hintShown = m_TextTweener != nullptr && m_TextTweener->Owner().ActiveSelf(),
            .contentPosition =
                m_ContentRoot != nullptr ? m_ContentRoot->LocalPosition() : engine::Vec3{},
            .nextColumn = m_Next != nullptr ? m_Next->Index() : BoardGeometry::kMiddleColumn,
            .nextValue = m_Next != nullptr ? m_Next->Value() : 0};
}

// Restores a kept round into the state CanKeepRound asks for: paused, held and with no wait
// running. The fields go first, since BuildBricks and RefreshScore read them.
void GamePlayManager::PutBack(const KeptRound& kept) {
    m_Round = kept.round;
    m_Streams = kept.streams;
    m_StreamsSeeded = true;
    m_StreamsPlayed = kept.streamsPlayed;
    m_Tally = kept.tally;
    m_ResumedSteps = kept.resumedSteps;
    m_HitValue = kept.hitValue;
    m_CombineValue = kept.combineValue;
    m_MaxScore = kept.maxScore;
    m_isOpenLevelUpTip = kept.levelUpTip;
    m_ScriptedShot = -1;
    m_Press = false;
    m_WaitRunning = false;
    m_Held = true;
    m_State = GameState::Pause;
    BuildBricks();
    MoneyManager* coin = MoneyManager::Instance();
    coin->Hide();
    if (m_Round.coin.shown)
        coin->Show(m_Round.coin.column, m_Round.coin.row);
    // The coin was just shown at its cell, so a slide recorded at the time of keeping no longer
    // exists.
    m_Round.coin.sliding = false;
    // The kept position is used instead of the descent, so the root returns to exactly where it
    // stood.
    SetContentRootPosition(kept.contentPosition);
    PlaceNext(kept.nextColumn, kept.nextValue);
    RefreshScore();
    if (m_MaxScoreText != nullptr)
        m_MaxScoreText->text = std::to_string(m_MaxScore);
    if (m_TextTweener != nullptr) {
        if (kept.hintShown)
            m_TextTweener->Show(-1, 0);
        else
            m_TextTweener->Hide();
    }
}

void GamePlayManager::After(float seconds, std::function<void()> step) {
    engine::Current().routines->WaitSeconds(Owner(), seconds, std::move(step));
}

// The rules apply the continue at once, and the screen catches up: the drops start after a short
// delay while the root lifts, and PlayOn ends the wait when the lift is done.
void GamePlayManager::ContinueGame() {
    Received(RoundAction::ContinueAccepted);
    // The continue's video (a pause) is over: the round goes on once the board has lifted.
    m_Held = false;
    rules::Events drops;
    rules::Continue(m_Round, drops);
    // The list is captured by value because the local one is gone by the time the step runs.
    After(kContinueDropDelay, [this, drops] { DropBricks(drops); });
    if (m_ContentRoot == nullptr) {
        m_State = GameState::Tween;
        return;
    }
    HoldUntilPlayOn(GameState::ContinueWait);
    engine::Current()
        .tweens->MoveLocal(*m_ContentRoot, {0, 0, 0}, kContinueLiftSeconds)
        .OnComplete([this] { PlayOn(); });
}

// Takes the dropped bricks off the board, lets them fall and returns how long to wait for the last
// one. Amounts of 0.1 and 0.3 give 0.3 plus kDropSeconds; a list without drops gives kDropSeconds
// alone.
float GamePlayManager::DropBricks(const rules::Events& events) {
    float wait = Brick::kDropSeconds;
    for (const rules::Event& event : events) {
        if (event.kind != rules::Event::Kind::Dropped)
            continue;
        Brick* brick = BrickAt(event.column, event.row);
        if (brick == nullptr)
            continue;
        std::vector<Brick*>& column = m_BricksDic[event.column];
        // Erasing shifts the bricks above down, so a later drop in the same column must name its
        // row as it stands after this one.
        column.erase(column.begin() + event.row);
        // A falling brick has left the board, so it is cut off from the moving counter before its
        // fall starts.
        brick->CountMovingIn(nullptr);
        brick->MoveToDeep(event.amount);
        wait = std::max(wait, event.amount + Brick::kDropSeconds);
    }
    return wait;
}

void GamePlayManager::CelebrateBonusClear() {
    if (m_LevelUpText != nullptr)
        m_LevelUpText->text = Localization::instance()->GetLable(kBonusClearKey, 0);
    ShowBanner();
    if (m_ClearFlash == nullptr)
        return;
    // The last fade left the alpha at 0, so it is set again before the flash is shown.
    m_ClearFlash->color.a = kClearFlashAlpha;
    m_ClearFlash->Owner().SetActive(true);
    engine::Current()
        .tweens->ImageAlpha(m_ClearFlash->Owner(), 0, kClearFlashSeconds)
        .OnComplete([this] { m_ClearFlash->Owner().SetActive(false); });
}

// Records that a wait runs and which state it stands for, without touching m_State. Until PlayOn
// is called, CanKeepRound answers false.
void GamePlayManager::HoldUntilPlayOn(GameState waiting) {
    m_WaitRunning = true;
    m_WaitState = waiting;
}

void GamePlayManager::PlayOn() {
    m_WaitRunning = false;
    // If the board is held when the wait ends, the state stays as it is, so a finished tween
    // cannot set a held board going.
    if (!m_Held)
        m_State = GameState::Tween;
}

// Plays the bonus clear as a chain: the banner and flash, the lift to y 0, the falling bricks, the
// closing of the columns, a settling pause and PlayOn. Each step starts the next, and each holds
// its own copy of the list because this call has long returned.
void GamePlayManager::ToBouns(rules::Events drops) {
    m_State = GameState::Pause;
    HoldUntilPlayOn(GameState::Pause);
    CelebrateBonusClear();
    auto dropAll = [this, drops] {
        const float wait = DropBricks(drops);
        After(wait, [this, drops] {
            // The columns close up on what stayed.
            Play(drops);
            After(kBonusSettleSeconds, [this] { PlayOn(); });
        });
    };
    // With no root there is nothing to lift, so the drops start at once and the rest of the chain
    // stays the same.
    if (m_ContentRoot == nullptr) {
        dropAll();
        return;
    }
    engine::Current()
        .tweens->MoveLocal(*m_ContentRoot, {0, 0, 0}, kBonusLiftSeconds)
        .OnComplete(dropAll);
}
