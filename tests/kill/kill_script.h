#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A script of play for one run of the kill test: past the load screen, into the round (the
// resume prompt's continue when the store holds one, else home's play control), then segments
// of one to three shots, each ended by a dump, most after an app pause (which saves).
struct KillScript {
    std::string text;
    // For each dump, in order: whether an app pause came right before it, so the state it
    // prints is a state that was saved.
    std::vector<bool> dumpIsSaved;
};

KillScript MakeKillScript(uint64_t seed, bool resumesARound);
