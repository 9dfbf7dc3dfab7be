/*
 * Passes messages to the engine log while DEBUG is true and drops them otherwise.
 */
#include "game/core/debug_manager.h"

#include "engine/base/log.h"

void DebugManager::Log(std::string_view message) const {
    if (DEBUG)
        engine::log::Info(message);
}

void DebugManager::LogError(std::string_view message) const {
    if (DEBUG)
        engine::log::Error(message);
}
