// Building the board from the stored progress, the round's continue and the bonus clear.
#include <algorithm>
#include <string>

#include "engine/app/context.h"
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
#include "game/progress/GameDataManager.h"

namespace {

// A continue keeps this many bricks at the top of each column.
constexpr size_t kRowsKeptByContinue = 3;
constexpr float kContinueDropDelay = 0.2f;
constexpr float kContinueLiftSeconds = 0.5f;
constexpr float kBonusLiftSeconds = 0.2f;
// In the bonus clear each lower row drops this much later than the one above it.
constexpr float kBonusRowDelay = 0.1f;
constexpr float kBonusSettleSeconds = 0.2f;

}  // namespace

void GamePlayManager::RefreshInitInfo() {
    ClearData();
    LoadData();
    if (m_ScoreText != nullptr)
        m_ScoreText->text = std::to_string(m_Score);
    if (m_MaxScoreText != nullptr)
        m_MaxScoreText->text = std::to_string(m_MaxScore);
    SetContentRootPosition({0, -m_DownValue, 0});
    PlaceNext(BoardGeometry::kMiddleColumn, NextValue());
    m_State = GameState::None;
    MoneyManager::Instance()->Hide();
    m_CombineTimes = 0;
}

void GamePlayManager::ClearData() {
    for (auto& [array, column] : m_BricksDic) {
        for (Brick* brick : column)
            DestroyBrick(*brick);
    }
    m_BricksDic.clear();
    m_Score = 0;
    m_DownValue = 0;
    m_ContinueGame = false;
    m_isOpenLevelUpTip = false;
    m_GetMoney = 0;
}

void GamePlayManager::LoadData() {
    GameDataManager* data = GameDataManager::Instance();
    m_MaxScore = data->MaxScore();
    m_Score = data->Score();
    m_HitValue = data->HitValue();
    m_CombineValue = data->CombineValue();
    m_DownValue = data->BrickCount() != 0 ? data->DownValue() : 0.0f;
    m_ContinueGame = data->BoolContiueGame();
    m_GetMoney = data->GetMoney();

    for (auto& [array, column] : m_BricksDic) {
        for (Brick* brick : column)
            DestroyBrick(*brick);
    }
    m_BricksDic.clear();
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
            for (size_t i = 0; i < values.size(); ++i) {
                Brick* brick = BricksFactoryManager::Instance()->CreateBrick(
                    array, static_cast<int>(i), values[i], m_MaxValue);
                if (brick == nullptr)
                    continue;
                const int row = static_cast<int>(column->second.size());
                brick->Owner().SetLocalPosition(BoardGeometry::CellPosition(array, row));
                column->second.push_back(brick);
            }
        }
    }

    const std::map<int, int>& stored = data->BrickNumDic();
    m_BrickNumDic.clear();
    for (int k = 0; k < GameDataManager::kCountedValues; ++k) {
        const int value = 2 << k;
        const auto it = stored.find(value);
        m_BrickNumDic[value] = it != stored.end() ? it->second : 0;
    }
}

void GamePlayManager::After(float seconds, std::function<void()> step) {
    engine::Current().routines->WaitSeconds(Owner(), seconds, std::move(step));
}

void GamePlayManager::ContinueGame() {
    m_ContinueGame = true;
    m_DownValue = 0;
    After(kContinueDropDelay, [this] { DropLowerRows(); });
    if (m_ContentRoot == nullptr) {
        m_State = GameState::Tween;
        return;
    }
    engine::Current()
        .tweens->MoveLocal(*m_ContentRoot, {0, 0, 0}, kContinueLiftSeconds)
        .OnComplete([this] { m_State = GameState::Tween; });
}

void GamePlayManager::DropLowerRows() {
    m_ChangeList.clear();
    for (auto& [array, column] : m_BricksDic) {
        while (column.size() > kRowsKeptByContinue) {
            Brick* brick = column.back();
            column.pop_back();
            brick->MoveToDeep(0);
        }
    }
}

void GamePlayManager::ToBouns() {
    m_State = GameState::Pause;
    m_DownValue = 0;
    auto dropAll = [this] {
        const float wait = DropNumberedBricks();
        After(wait, [this] { CloseUpAfterBonus(); });
    };
    if (m_ContentRoot == nullptr) {
        dropAll();
        return;
    }
    engine::Current()
        .tweens->MoveLocal(*m_ContentRoot, {0, 0, 0}, kBonusLiftSeconds)
        .OnComplete(dropAll);
}

// Drops every brick of value 1 or more, the top row first and each lower row a little later;
// returns the time until the last drop has finished.
float GamePlayManager::DropNumberedBricks() {
    m_ChangeList.clear();
    float wait = Brick::kDropSeconds;
    for (auto& [array, column] : m_BricksDic) {
        for (size_t i = column.size(); i-- > 0;) {
            Brick* brick = column[i];
            if (brick->m_Number < 1)
                continue;
            column.erase(column.begin() + static_cast<std::ptrdiff_t>(i));
            const float delay = static_cast<float>(i) * kBonusRowDelay;
            brick->MoveToDeep(delay);
            wait = std::max(wait, delay + Brick::kDropSeconds);
        }
    }
    return wait;
}

void GamePlayManager::CloseUpAfterBonus() {
    for (auto& [array, column] : m_BricksDic)
        CloseUp(column);
    After(kBonusSettleSeconds, [this] { m_State = GameState::Tween; });
}
