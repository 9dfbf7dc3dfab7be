#pragma once

#include <string>

// The text sent with the game-over screenshot: the localized "ShareWords" (sheet 0), the
// hashtag " #Quillavent " and the store page address.
std::string ShareBody();

// The note a desktop shows after sharing ("SHARECOPIED"): the sheet text, or on a Korean device
// its Korean label text.
std::string ShareConfirmationText();

// Offers the share body with the screenshot file on the device's share sheet; before any
// screenshot was written the body goes alone.
void ShareGameOverScreen();
