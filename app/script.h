#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tumblorax {

// One line of a play script. Pointer positions are canvas units, origin at the canvas centre,
// y up.
struct ScriptCommand {
    enum class Kind {
        Frames,
        Wait,
        Press,
        Move,
        Release,
        Shoot,
        Key,
        Tap,
        AppPause,
        AppQuit,
        Dump,
        DumpStore
    };
    Kind kind = Kind::Frames;
    int line = 0;
    int count = 0;       // frames, shoot column
    float seconds = 0;   // wait
    float x = 0, y = 0;  // press, move
    std::string name;    // key, tap
};

// The longest wait a script may ask for: as many frames as the longest `frames` at 30 frames a
// second.
inline constexpr float kLongestWaitSeconds = 2147483647.0f / 30.0f;

struct ScriptError {
    int line;
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;
};

// Parses a script: one command per line, '#' starts a comment, blank lines are skipped. Stops
// at the first malformed line and reports it.
ParsedScript ParseScript(std::string_view text);

}  // namespace tumblorax
