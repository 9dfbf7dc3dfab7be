#pragma once

#include <string_view>

#include "game/core/single_instance.h"

// The switchable logger of the game's consistency checks: prints only while DEBUG is on.
class DebugManager : public SingleInstance<DebugManager> {
  public:
    bool DEBUG = true;

    // To the platform's information log.
    void Log(std::string_view message) const;
    // To the platform's error log.
    void LogError(std::string_view message) const;
};
