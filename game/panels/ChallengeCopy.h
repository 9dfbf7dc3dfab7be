#pragma once

#include <string>

// Copies `text` (a challenge's code, or the link that opens it) for the player to send. A tip
// confirms the copy, or shows `code` to pass on by hand when the platform refuses to copy
// (logged).
void CopyChallenge(const std::string& text, const std::string& code);
