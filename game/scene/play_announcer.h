#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/round/GameState.h"

class GamePlayManager;
class BottomLineWarning;

// Tells a screen reader (the device's Announce) what matters in play: the waiting brick's value
// and aimed column when either changes; once a shot has settled, what its merges made (one
// announcement for a whole chain: the largest value and the chain's length) and the score every
// few shots; a warning naming the tallest column when the board nears the bottom line; and the
// end of the round. What one frame has to say goes out as one announcement.
class PlayAnnouncer : public engine::Copyable<PlayAnnouncer, engine::Behaviour> {
  public:
    static constexpr int kShotsPerScore = 5;
    // The board must stay clear of the line this long before a new approach is warned of again.
    static constexpr float kWarningRearmSeconds = 1.5f;

    GamePlayManager* m_Board = nullptr;
    BottomLineWarning* m_Line = nullptr;

    void Update(float deltaTime) override;

  private:
    void SayShotSettled(std::vector<std::string>& parts);
    void SayWarning(float deltaTime, std::vector<std::string>& parts);
    void SayNext(std::vector<std::string>& parts);

    GameState m_State = GameState::None;
    int m_Value = 0, m_Column = -1, m_Shots = 0;
    bool m_ShotInFlight = false;
    bool m_Warned = false;
    float m_ClearFor = 0;
};
