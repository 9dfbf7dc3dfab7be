#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Info, Warning, Error };

// The platform's debug log. Messages go to stderr unless a sink is installed (tests capture them).
void Write(Level level, std::string_view message);
inline void Info(std::string_view m) {
    Write(Level::Info, m);
}
inline void Warn(std::string_view m) {
    Write(Level::Warning, m);
}
inline void Error(std::string_view m) {
    Write(Level::Error, m);
}

using Sink = std::function<void(Level, std::string_view)>;
// Replaces the sink; returns the previous one. An empty sink restores stderr output.
Sink SetSink(Sink sink);

// A text from outside the program (a stored value, a parser's message quoting its input) as it
// goes into a log message: whole up to `limit` bytes, else its first `limit` bytes (never
// splitting a UTF-8 character) followed by its full length.
std::string LoggedText(std::string_view text, size_t limit = 200);

// Silences stderr output below `level` (the headless runner keeps its stdout clean with it).
void SetStderrThreshold(Level level);

}  // namespace engine::log
