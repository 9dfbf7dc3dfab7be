#pragma once

#include <functional>

#include "game/panels/GameShow.h"

namespace engine {
class TextLabel;
}

// The start-up load screen: "Loading" with one to three dots, for m_ShowTime seconds. The text
// is left-aligned so the dots do not shift it, and placed so that the text with two dots is
// centred where the layout puts the label.
class LoadPanel : public engine::Copyable<LoadPanel, GameShow> {
  public:
    engine::TextLabel* m_Text = nullptr;
    float m_ShowTime = 1.5f;
    bool m_Show = false;
    int count = 0;
    float m_ShowIntervale = 0.3f;
    float m_ShowTimer = 0;

    // Shows the screen at once; after m_ShowTime runs `openCallBack` and closes, and
    // `closeCallBack` runs when the exit completes.
    void Show(std::function<void()> openCallBack, std::function<void()> closeCallBack);
    using GameShow::Show;

    void Update(float deltaTime) override;

  private:
    void CentreText();
};
