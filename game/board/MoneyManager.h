#pragma once

#include "game/core/scene_singleton.h"

class CoinPickup;

// The board coin: a single object shown in the empty cell under a column's lowest brick,
// collected by a shot into that column.
class MoneyManager : public SceneSingleton<MoneyManager> {
  public:
    // Seconds of the coin's slide.
    float m_Time = 1.0f;
    engine::SceneObject* m_Money = nullptr;
    // Where a collected coin flies: the round's coin counter (none: it just disappears).
    CoinPickup* m_Pickup = nullptr;
    int m_Array = 0;
    int m_Index = 0;
    // The coin is on the board.
    bool m_State = false;
    // The coin is sliding.
    bool m_Tween = false;

    int Array() const { return m_Array; }
    int Index() const { return m_Index; }
    bool State() const { return m_State; }
    bool Tween() const { return m_Tween; }

    // Registers, then hides the coin.
    void Awake() override;

    // Shows the coin at once in the cell of (array, index).
    void Show(int array, int index);
    // Slides the coin to the cell of (array, index) over m_Time.
    void MoveTarget(int array, int index);
    void Hide();
    // The coin was collected: it flies to the counter and leaves the board.
    void ShowTweener();
};
