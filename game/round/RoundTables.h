#pragma once

#include "game/round/RoundSetup.h"

// Leaves out the rows of the next-value table that are not a power of two with a non-negative
// weight, each with a logged error.
void DropUnusableNextValues(RoundTable& table);

// The round's settings table as the game reads it ("Json/BoardSettings"), or its defaults with
// a logged error when it is missing or broken.
RoundTable LoadRoundTable();
