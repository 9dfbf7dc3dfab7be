#pragma once

#include <atomic>
#include <string_view>

#include "game/core/composite_format.h"

// Static logger with one switch; every output does nothing while it is off. The *Format
// variants format `info` with the arguments as a composite format ("{0} {1}").
class DebugTool {
  public:
    static inline std::atomic<bool> enable{true};

    static void SetDebugEnable(bool isEnabled) { enable = isEnabled; }

    static void Log(std::string_view info);
    static void Error(std::string_view info);
    static void Warn(std::string_view info);

    template <class... Args>
    static void LogFormat(std::string_view info, const Args&... objs) {
        if (enable)
            Log(CompositeFormat(info, objs...));
    }
    template <class... Args>
    static void ErrorFormat(std::string_view info, const Args&... objs) {
        if (enable)
            Error(CompositeFormat(info, objs...));
    }
    template <class... Args>
    static void WarnFormat(std::string_view info, const Args&... objs) {
        if (enable)
            Warn(CompositeFormat(info, objs...));
    }
};
