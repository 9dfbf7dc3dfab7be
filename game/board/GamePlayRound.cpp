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
#include "game/core/debug_manager.h"
#include "game/localization/Localization.h"
#include "game/progress/GameDataManager.h"
#include "game/round/RoundSetup.h"

namespace {

constexpr float kContinueDropDelay = 0.2f;
// The bonus clear's flash: how white it starts and how long it fades.
constexpr float kClearFlashAlpha = 0.7f;
constexpr float kClearFlashSeconds = 0.45f;
constexpr const char* kBonusClearKey = "BONUSCLEAR";

}  // namespace

void GamePlayManager::RefreshInitInfo() {
    ClearData();
    LoadData();
    BeginRoundDraws();
    if (m_ScoreText != nullptr)
        m_ScoreText->text = std::to_string(m_Round.score);
    if (m_MaxScoreText != nullptr)
        m_MaxScoreText->text = std::to_string(m_MaxScore);
    SetContentRootPosition({0, -m_Round.descent, 0});
    PlaceNext(BoardGeometry::kMiddleColumn, NextValue());
    m_State = GameState::None;
    m_Held = false;
    m_WaitRunning = false;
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
    m_BricksDic.clear();
    m_Round.columns = {};
    m_Round.score = 0;
    m_Round.descent = 0;
    m_Round.continueUsed = false;
    m_isOpenLevelUpTip = false;
    m_Round.roundCoins = 0;
}

void GamePlayManager::LoadData() {
    GameDataManager* data = GameDataManager::Instance();
    m_MaxScore = data->MaxScore();
    m_Round.score = data->Score();
    m_HitValue = data->HitValue();
    m_CombineValue = data->CombineValue();
    m_Round.descent = data->BrickCount() != 0 ? data->DownValue() : 0.0f;
    m_Round.continueUsed = data->BoolContiueGame();
    m_Round.roundCoins = data->GetMoney();
    m_Round.speed = data->DownSpeed();
    m_Round.noticeShown = data->IsOpenAchieve();

    for (auto& [array, column] : m_BricksDic) {
        for (Brick* brick : column)
            DestroyBrick(*brick);
    }
    m_BricksDic.clear();
    m_Round.columns = {};
    for (int array = 0; array < BoardGeometry::kColumns; ++array)
        m_BricksDic[array];

    if (data->BrickCount() >= 1) {
        for (const auto& [array, values] : data->BricksInfo()) {
            const auto column = m_BricksDic.find(array);
            if (column == m_BricksDic.end()) {
                DebugManager::Instance()->LogError("GamePlayManager.LoadData: stored column " +
                                                   std::to_string(array) +
                                                   " is not on the board; its bricks are left out");
                continue;
            }
            rules::Column& cells = m_Round.columns[static_cast<size_t>(array)];
            for (size_t i = 0; i < values.size(); ++i) {
                Brick* brick = BricksFactoryManager::Instance()->CreateBrick(
                    array, static_cast<int>(i), values[i], m_MaxValue);
                if (brick == nullptr)
                    continue;
                const int row = static_cast<int>(column->second.size());
                brick->Owner().SetLocalPosition(BoardGeometry::CellPosition(array, row));
                brick->CountMovingIn(&m_MovingBricks);
                column->second.push_back(brick);
                cells.push_back({.value = values[i]});
            }
        }
    }

    const std::map<int, int>& stored = data->BrickNumDic();
    m_Round.counts.clear();
    for (int k = 0; k < GameDataManager::kCountedValues; ++k) {
        const int value = 2 << k;
        const auto it = stored.find(value);
        m_Round.counts[value] = it != stored.end() ? it->second : 0;
    }
}

void GamePlayManager::After(float seconds, std::function<void()> step) {
    engine::Current().routines->WaitSeconds(Owner(), seconds, std::move(step));
}

void GamePlayManager::ContinueGame() {
    Received(RoundAction::ContinueAccepted);
    // The continue's video (a pause) is over: the round goes on once the board has lifted.
    m_Held = false;
    rules::Events drops;
    rules::Continue(m_Round, drops);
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

float GamePlayManager::DropBricks(const rules::Events& events) {
    float wait = Brick::kDropSeconds;
    for (const rules::Event& event : events) {
        if (event.kind != rules::Event::Kind::Dropped)
            continue;
        Brick* brick = BrickAt(event.column, event.row);
        if (brick == nullptr)
            continue;
        std::vector<Brick*>& column = m_BricksDic[event.column];
        column.erase(column.begin() + event.row);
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
    m_ClearFlash->color.a = kClearFlashAlpha;
    m_ClearFlash->Owner().SetActive(true);
    engine::Current()
        .tweens->ImageAlpha(m_ClearFlash->Owner(), 0, kClearFlashSeconds)
        .OnComplete([this] { m_ClearFlash->Owner().SetActive(false); });
}

void GamePlayManager::HoldUntilPlayOn(GameState waiting) {
    m_WaitRunning = true;
    m_WaitState = waiting;
}

void GamePlayManager::PlayOn() {
    m_WaitRunning = false;
    if (!m_Held)
        m_State = GameState::Tween;
}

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
    if (m_ContentRoot == nullptr) {
        dropAll();
        return;
    }
    engine::Current()
        .tweens->MoveLocal(*m_ContentRoot, {0, 0, 0}, kBonusLiftSeconds)
        .OnComplete(dropAll);
}
