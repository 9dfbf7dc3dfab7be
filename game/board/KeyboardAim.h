#pragma once

#include "engine/scene/component.h"

class GamePlayManager;

// Desktop controls for the waiting brick: Left and Right move it a column, Space or Enter
// shoots it. A shot is played as a press and a release of the pointer under the aimed column,
// so it follows exactly the rules of a shot made with the pointer (start hint, tutorial, ...).
class KeyboardAim : public engine::Copyable<KeyboardAim, engine::Behaviour> {
  public:
    GamePlayManager* m_Board = nullptr;

    void Update(float deltaTime) override;

  private:
    // The release of a shot queued last frame is still to be sent.
    bool m_ReleasePending = false;
    int m_Column = 2;
};
