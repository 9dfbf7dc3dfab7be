#pragma once

#include <string>

// What a share carries besides the picture: the round's score, and its challenge as the player
// passes it on (the link that opens it on the web, the code on a desktop; empty when none).
struct SharedRound {
    int score = 0;
    std::string challenge;
    // The day's daily round, shared with the day's score ("Share today's").
    bool daily = false;
};

// The text sent with the game-over screenshot: the localized score line ("SHARESCORE", or
// "SHARETODAYSCORE" for the day's daily round) and "ShareWords" (sheet 0), the hashtag
// "#Quillavent" and the round's challenge.
std::string ShareBody(const SharedRound& round);

// The note a desktop shows after sharing ("SHARECOPIED"): the sheet text, or on a Korean device
// its Korean label text.
std::string ShareConfirmationText();

// Offers the share body with the screenshot file on the device's share sheet; before any
// screenshot was written the body goes alone.
void ShareGameOverScreen(const SharedRound& round);
