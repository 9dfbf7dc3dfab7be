#pragma once

#include "game/round/BoardSnapshot.h"

// What the progress store needs from the play board: the round's coin count that doubling adds
// to (the running round itself is handed over as a value, GameDataManager::TakeBoard). The game
// plugs in the real board; tests plug in their own.
class ProgressBoard {
  public:
    virtual ~ProgressBoard() = default;

    virtual int RoundMoney() = 0;
    virtual void AddRoundMoney(int coins) = 0;
};

// The play board of the running game (GamePlayManager's single instance).
ProgressBoard& PlayBoard();
