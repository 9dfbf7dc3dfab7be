#pragma once

#include "game/progress/BoardSnapshot.h"

// What the progress store needs from the play board: the snapshot a save writes, the notice
// a speed level raises, and the round's coin count that doubling adds to. The game plugs in
// the real board (PlayBoard()); tests plug in their own.
class ProgressBoard {
  public:
    virtual ~ProgressBoard() = default;

    virtual BoardSnapshot Snapshot() = 0;
    virtual void SetLevelUpContent(bool leapfrogto) = 0;
    virtual int RoundMoney() = 0;
    virtual void AddRoundMoney(int coins) = 0;
};

// The play board of the running game (GamePlayManager's single instance).
ProgressBoard& PlayBoard();
