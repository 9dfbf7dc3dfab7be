#pragma once

#include "engine/scene/component.h"

class GamePlayManager;

// Desktop controls of the play screen: Left and Right move the waiting brick a column, Space or
// Enter shoots it, Escape pauses the round as the pause control does. A shot is played as a press
// and a release of the pointer under the aimed column, so it follows exactly the rules of a shot
// made with the pointer (start hint, tutorial, ...).
class KeyboardControls : public engine::Copyable<KeyboardControls, engine::Behaviour> {
  public:
    GamePlayManager* m_Board = nullptr;

    void Update(float deltaTime) override;

  private:
    // The release of a shot queued last frame is still to be sent.
    bool m_ReleasePending = false;
    int m_Column = 2;
};
