#pragma once

// The red store hint of the home and game-over panels, decided as they open. A skin that became
// affordable since the panel last closed re-arms the hint (clearing `buyState`); a skin bought
// since then silences it. True: play the red hint; false: pulse the panel's call to action.
inline bool ArmStoreHint(bool meetBuyCondition, bool closeCondition, bool& buyState) {
    if (!meetBuyCondition)
        return false;
    if (!closeCondition) {
        buyState = false;
        return true;
    }
    return !buyState;
}
