/*
 * Sends each log message, under one lock, to the installed sink or else to stderr, and shortens
 * outside text for such messages.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {
std::mutex g_mutex;
Sink g_sink;
Level g_threshold = Level::Info;

const char* LevelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Write(Level level, std::string_view message) {
    std::lock_guard lock(g_mutex);
    // Runs with the mutex held, so a sink must not log or call SetSink; it gets every level,
    // whatever the threshold.
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    if (level < g_threshold)
        return;
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

Sink SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    std::swap(g_sink, sink);
    return sink;
}

void SetStderrThreshold(Level level) {
    std::lock_guard lock(g_mutex);
    g_threshold = level;
}

std::string LoggedText(std::string_view text, size_t limit) {
    if (text.size() <= limit)
        return std::string(text);
    size_t cut = limit;
    // Steps back while the first byte left out is a UTF-8 continuation byte: with limit 200 and a
    // two-byte character at 199 and 200, cut becomes 199.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) +
           " bytes in all)";
}

}  // namespace engine::log
