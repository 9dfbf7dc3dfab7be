/*
 * Keeps one coin object in step with a board cell: showing places it at once, moving slides it
 * with a tween, and collecting hands its position to the pickup before hiding it. The cell is
 * recorded even without a coin object.
 */
#include "game/board/MoneyManager.h"

#include "engine/tween/tween_runner.h"
#include "game/board/BoardGeometry.h"
#include "game/core/debug_manager.h"
#include "game/feedback/CoinPickup.h"

void MoneyManager::Awake() {
    SceneSingleton::Awake();
    if (m_Money == nullptr) {
        DebugManager::Instance()->LogError("MoneyManager has no coin object");
    } else {
        m_Money->SetActive(false);
    }
    m_State = false;
}

void MoneyManager::Show(int array, int index) {
    m_Array = array;
    m_Index = index;
    m_State = true;
    if (m_Money == nullptr)
        return;
    m_Money->SetActive(true);
    m_Money->SetLocalPosition(BoardGeometry::CellPosition(array, index));
}

void MoneyManager::MoveTarget(int array, int index) {
    // The target cell counts at once: Array() and Index() already name it while the coin is still
    // sliding.
    m_Array = array;
    m_Index = index;
    if (m_Money == nullptr)
        return;
    m_Tween = true;
    engine::Current()
        .tweens->MoveLocal(*m_Money, BoardGeometry::CellPosition(array, index), m_Time)
        .OnComplete([this] { m_Tween = false; });
}

void MoneyManager::Hide() {
    m_State = false;
    if (m_Money != nullptr)
        m_Money->SetActive(false);
}

void MoneyManager::ShowTweener() {
    if (m_Pickup != nullptr && m_Money != nullptr)
        m_Pickup->Collect(m_Money->WorldPosition());
    Hide();
}
