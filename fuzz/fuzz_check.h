#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// Stops the run as a finding when an invariant fails: libFuzzer saves the input that did it.
inline void Require(bool holds, const std::string& what) {
    if (holds)
        return;
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}
