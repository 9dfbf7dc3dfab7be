#pragma once

#include <string>

// The name of the game-over screenshot in the app's data directory.
inline constexpr const char* kScreenshotFileName = "/Tumblorax-GameOver-Screen.png";

// The screenshot file's path: the running app's data directory followed by the fixed name;
// empty when the run keeps no files.
std::string ScreenshotFilePath();

// Waits until a screenshot being written in the background is in its file (or has failed).
void WaitForScreenshotFile();

// Removes the screenshot file if there is one (after a write in flight), so a failed capture
// leaves no earlier picture.
void RemoveScreenshotFile();
