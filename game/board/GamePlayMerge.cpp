// The merge pass: settles the previous pass's merges, then on a stable board finds equal
// neighbours, decides the survivors and starts their animations.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/board/BoardGeometry.h"
#include "game/board/Brick.h"
#include "game/board/GamePlayManager.h"
#include "game/board/MoneyManager.h"
#include "game/core/debug_manager.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/EffectManager.h"
#include "game/feedback/ScoreHitManager.h"
#include "game/feedback/ShakeManager.h"
#include "game/progress/GameDataManager.h"

namespace {

// Directions towards a neighbour, as MoveToCombine takes them.
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kUp = 3;
constexpr int kDown = 4;

bool SameValue(const Brick* neighbour, int value) {
    return neighbour != nullptr && value >= 1 && neighbour->m_Number == value;
}

bool AreNeighbours(const Brick& a, const Brick& b) {
    const int dx = std::abs(a.m_Array - b.m_Array);
    const int dy = std::abs(a.m_Index - b.m_Index);
    return dx + dy == 1;
}

}  // namespace

void GamePlayManager::Check() {
    if (m_Hit)
        ApplyShotPushBack();
    if (SettleMerges()) {
        MoveCoinAfterRemoval();
        RefreshScore();
        m_State = GameState::Tween;
        return;
    }
    int largest = 0;
    const bool overLimit = ScanLargestValue(largest);
    GameDataManager::Instance()->SetDownSpeed(largest);
    if (overLimit) {
        ToBouns();
        return;
    }
    FindCandidates();
    if (m_ChangeList.empty()) {
        if (CheckGameOver())
            return;
        GiveMoney();
        m_State = GameState::Handle;
        openAchievement(largest);
        return;
    }
    DecideBricks();
    ShakeManager::Instance()->DoShake();
    m_State = GameState::Tween;
    openAchievement(largest);
}

void GamePlayManager::ApplyShotPushBack() {
    m_Hit = false;
    m_DownValue = std::max(0.0f, m_DownValue - m_HitValue);
    AudioManager::Instance()->PlayHitAudio();
    CollectCoinOnShot();
}

// Removes the bricks that slid into a partner and doubles the survivors, scoring each; the
// columns that lost bricks close up. True when any brick was removed.
bool GamePlayManager::SettleMerges() {
    bool removedAny = false;
    for (auto& [array, column] : m_BricksDic) {
        bool removed = false;
        for (size_t i = column.size(); i-- > 0;) {
            Brick* brick = column[i];
            if (brick->m_Destory) {
                DestroyBrick(*brick);
                column.erase(column.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
                continue;
            }
            const int old = brick->m_Number;
            brick->RefreshNumber(m_MaxValue);
            const int value = brick->m_Number;
            if (value <= old)
                continue;
            gaProcessBigNumCount(value);
            const int points = value > m_MaxValue ? m_MaxValueScore : value;
            m_Score += points;
            const engine::Vec3 contentOffset =
                m_ContentRoot != nullptr ? m_ContentRoot->LocalPosition() : engine::Vec3{};
            ShowScoreTweener(points, brick->Owner().LocalPosition() + contentOffset);
            m_DownValue =
                std::max(0.0f, m_DownValue - std::log2(static_cast<float>(value)) * m_CombineValue);
        }
        if (removed) {
            removedAny = true;
            RefreshScore();
            CloseUp(column);
        }
    }
    return removedAny;
}

void GamePlayManager::CloseUp(std::vector<Brick*>& column) {
    for (size_t i = 0; i < column.size(); ++i) {
        Brick* brick = column[i];
        brick->Init(brick->m_Array, static_cast<int>(i), brick->m_Number, m_MaxValue);
        brick->MoveTarget();
    }
}

// Keeps the largest value on the board in `largest`; a brick over the value limit becomes a
// -1 brick and ends the scan of its column. True when one did.
bool GamePlayManager::ScanLargestValue(int& largest) {
    bool overLimit = false;
    for (auto& [array, column] : m_BricksDic) {
        for (Brick* brick : column) {
            largest = std::max(largest, brick->m_Number);
            if (brick->m_Number > m_MaxValue) {
                brick->RefreshNumber(-1, m_MaxValue);
                overLimit = true;
                break;
            }
        }
    }
    return overLimit;
}

void GamePlayManager::FindCandidates() {
    m_ChangeList.clear();
    for (auto& [array, column] : m_BricksDic) {
        for (size_t row = 0; row < column.size(); ++row) {
            Brick* brick = column[row];
            const int value = brick->m_Number;
            if (value < 1)
                continue;
            const int r = static_cast<int>(row);
            const int count =
                SameValue(BrickAt(array, r + 1), value) + SameValue(BrickAt(array, r - 1), value) +
                SameValue(BrickAt(array - 1, r), value) + SameValue(BrickAt(array + 1, r), value);
            if (count >= 1) {
                m_ChangeList.push_back(brick);
                brick->m_Count = count;
            }
        }
    }
}

// Every brick either survives (absorbing its partners), slides into its strongest equal
// neighbour, or stays out of the merges. Counts are those found, except that chain counting
// raises a survivor's own count, which bricks decided later see.
void GamePlayManager::DecideBricks() {
    for (auto& [array, column] : m_BricksDic) {
        for (size_t row = 0; row < column.size(); ++row) {
            Brick* brick = column[row];
            const int value = brick->m_Number;
            const int r = static_cast<int>(row);
            int best = 0;
            int dir = 0;
            auto consider = [&](const Brick* neighbour, int towards) {
                if (!SameValue(neighbour, value))
                    return;
                const int count = std::max(0, neighbour->m_Count);
                best = std::max(best, count);
                if (count >= best)
                    dir = towards;
            };
            if (const Brick* left = BrickAt(array - 1, r); SameValue(left, value)) {
                dir = kLeft;
                best = std::max(0, left->m_Count);
            }
            consider(BrickAt(array + 1, r), kRight);
            consider(BrickAt(array, r + 1), kDown);
            if (r > 0)
                consider(BrickAt(array, r - 1), kUp);

            const int count = brick->m_Count;
            if (count == 0 && best == 0)
                continue;
            if (IsSurvivor(array, count, best, dir)) {
                Survive(*brick, best);
            } else {
                brick->MoveToCombine(dir);
            }
        }
    }
}

// A brick survives with more partners than its strongest neighbour; on a tie the upper of two
// vertical partners survives, and of two horizontal ones the one on the side of the last shot
// (the left one before any shot).
bool GamePlayManager::IsSurvivor(int array, int count, int best, int dir) const {
    if (count > best)
        return true;
    if (count < best)
        return false;
    return dir == kDown || (dir == kRight && array >= m_LasetSelect) ||
           (dir == kLeft && array <= m_LasetSelect);
}

void GamePlayManager::Survive(Brick& brick, int best) {
    if (best >= 2)
        recursionBrick(&brick, &brick, nullptr);
    brick.ShowCombine();
    BrickCombine();
    PlayEffect(brick.Owner().LocalPosition(), brick.m_Number);
}

void GamePlayManager::recursionBrick(Brick* combineBrick, Brick* selfBrick, Brick* ignoreBrick) {
    if (combineBrick == nullptr || selfBrick == nullptr) {
        DebugManager::Instance()->LogError("GamePlayManager.recursionBrick param is null");
        return;
    }
    // A walk starts at the survivor itself; the survivor never counts itself.
    if (selfBrick == combineBrick)
        m_ChainCounted = {combineBrick};
    for (Brick* candidate : m_ChangeList) {
        if (candidate == selfBrick || candidate == ignoreBrick)
            continue;
        if (candidate->m_Count < 2 || candidate->m_Number != selfBrick->m_Number ||
            candidate->m_Number < 1) {
            continue;
        }
        if (!AreNeighbours(*candidate, *selfBrick))
            continue;
        if (!m_ChainCounted.insert(candidate).second)
            continue;
        combineBrick->m_Count += 1;
        recursionBrick(combineBrick, candidate, selfBrick);
    }
}

void GamePlayManager::BrickCombine() {
    PlayCombineAudio(m_CombineOneTimes);
    m_CombineOneTimes += 1;
    m_CombineTimes += 1;
}

void GamePlayManager::PlayCombineAudio(int times) {
    AudioManager::Instance()->PlayCombineAudio(times);
}

void GamePlayManager::PlayEffect(engine::Vec3 pos, int num) {
    EffectManager::Instance()->PlayEffect(pos, num);
}

void GamePlayManager::ShowScoreTweener(int score, engine::Vec3 pos) {
    ScoreHitManager::Instance()->ShowScore(score, pos);
}

void GamePlayManager::RefreshScore() {
    if (m_ScoreText != nullptr)
        m_ScoreText->text = std::to_string(m_Score);
}

void GamePlayManager::gaProcessBigNumCount(int num) {
    GameDataManager* data = GameDataManager::Instance();
    switch (num) {
        case 2048:
            data->m_process2048 += 1;
            return;
        case 4096:
            data->m_process4096 += 1;
            return;
        case 8192:
            data->m_process8192 += 1;
            return;
        default:
            break;
    }
    if (num > 2048 && num < 8192) {
        DebugManager::Instance()->LogError("GamePlayManager.gaProcessBigNumCount error");
    }
}
