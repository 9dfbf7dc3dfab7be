#pragma once

#include "engine/scene/component.h"
#include "game/round/GameState.h"

class GamePlayManager;

// Tells a screen reader (the device's Announce) what matters in play: the waiting brick's value
// and aimed column when either changes, the score every few shots, and the end of the round.
class PlayAnnouncer : public engine::Copyable<PlayAnnouncer, engine::Behaviour> {
  public:
    static constexpr int kShotsPerScore = 5;

    GamePlayManager* m_Board = nullptr;

    void Update(float deltaTime) override;

  private:
    GameState m_State = GameState::None;
    int m_Value = 0, m_Column = -1, m_Shots = 0;
};
