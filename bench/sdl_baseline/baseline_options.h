#pragma once

#include <optional>
#include <string>
#include <vector>

// What the bare SDL baseline draws, from its command line:
//   --frames N --quads N --labels N --width W --height H --offscreen --sprite PNG --font FILE
struct BaselineOptions {
    long frames = 300;
    int quads = 48;
    int labels = 24;
    int width = 640;
    int height = 1136;
    bool offscreen = false;
    std::string spritePath;  // empty: the program paints its own sprite
    std::string fontPath;    // empty: the CJK collection the game's labels use
};

// The options, or none with `error` set for an unknown option or a bad number.
std::optional<BaselineOptions> ParseBaselineOptions(const std::vector<std::string>& args,
                                                    std::string& error);
