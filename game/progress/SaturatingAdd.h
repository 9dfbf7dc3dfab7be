#pragma once

#include <climits>

// Adds `amount` to a stored counter or wallet without wrapping round: a value a corrupt or
// ancient store left at the edge of int stays at that edge instead of turning negative.
inline void SaturatingAdd(int& value, int amount) {
    if (amount > 0 && value > INT_MAX - amount) {
        value = INT_MAX;
    } else if (amount < 0 && value < INT_MIN - amount) {
        value = INT_MIN;
    } else {
        value += amount;
    }
}
