#pragma once

#include <string_view>

#include "engine/base/log.h"

// Keeps the log quiet while fuzzing (the game logs every repair) and counts the errors.
class ErrorCount {
  public:
    ErrorCount() {
        previous_ = engine::log::SetSink([this](engine::log::Level level, std::string_view) {
            if (level == engine::log::Level::Error)
                ++errors_;
        });
    }
    ~ErrorCount() { engine::log::SetSink(previous_); }
    ErrorCount(const ErrorCount&) = delete;
    ErrorCount& operator=(const ErrorCount&) = delete;

    int Errors() const { return errors_; }

  private:
    engine::log::Sink previous_;
    int errors_ = 0;
};
