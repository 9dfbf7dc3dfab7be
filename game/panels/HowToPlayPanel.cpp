/*
 * Sends both ways of closing the card through Dismiss, which does nothing unless the card is open.
 */
#include "game/panels/HowToPlayPanel.h"

#include <utility>

#include "game/panels/EscapeKey.h"

void HowToPlayPanel::Update(float) {
    if (EscapeCloses(*this))
        Dismiss();
}

void HowToPlayPanel::Dismiss() {
    if (!UIState())
        return;
    // The callback is taken out of m_Closed before closing, so a second dismissal cannot run it
    // again.
    Close(std::exchange(m_Closed, nullptr), 0);
}
