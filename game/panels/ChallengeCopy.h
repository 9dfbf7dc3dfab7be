#pragma once

namespace records {
struct RoundRecord;
}

// Copies a challenge to `record` (its mode, round seed and score) for the player to send: the
// link that opens it on the web, the code on a desktop. A tip confirms the copy; when the
// platform refuses to copy (logged), the tip shows the code to pass on by hand.
void CopyChallenge(const records::RoundRecord& record);
