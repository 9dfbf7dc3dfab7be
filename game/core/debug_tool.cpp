/*
 * Forwards each message to the engine log at its own level, and drops it while enable is false.
 */
#include "game/core/debug_tool.h"

#include "engine/base/log.h"

void DebugTool::Log(std::string_view info) {
    if (enable)
        engine::log::Info(info);
}

void DebugTool::Error(std::string_view info) {
    if (enable)
        engine::log::Error(info);
}

void DebugTool::Warn(std::string_view info) {
    if (enable)
        engine::log::Warn(info);
}
