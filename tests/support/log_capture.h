#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

namespace testing_support {

// Captures everything written to the platform's debug log while it lives.
class LogCapture {
  public:
    struct Line {
        engine::log::Level level;
        std::string text;
    };

    LogCapture() {
        previous_ = engine::log::SetSink([this](engine::log::Level level, std::string_view text) {
            lines_.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { engine::log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    // The texts logged at `level`, in order.
    std::vector<std::string> At(engine::log::Level level) const {
        std::vector<std::string> out;
        for (const auto& line : lines_) {
            if (line.level == level)
                out.push_back(line.text);
        }
        return out;
    }
    // True when some line at `level` contains `fragment`.
    bool Has(engine::log::Level level, std::string_view fragment) const {
        return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
            return line.level == level && line.text.find(fragment) != std::string::npos;
        });
    }
    void Clear() { lines_.clear(); }

  private:
    std::vector<Line> lines_;
    engine::log::Sink previous_;
};

// Appends the text of every error logged while it lives to `errors` (and of every warning to
// `warnings`, when given): for fixtures whose tests read the errors as a plain list.
class ErrorCollector {
  public:
    explicit ErrorCollector(std::vector<std::string>& errors,
                            std::vector<std::string>* warnings = nullptr) {
        previous_ = engine::log::SetSink(
            [&errors, warnings](engine::log::Level level, std::string_view text) {
                if (level == engine::log::Level::Error)
                    errors.emplace_back(text);
                else if (level == engine::log::Level::Warning && warnings != nullptr)
                    warnings->emplace_back(text);
            });
    }
    ~ErrorCollector() { engine::log::SetSink(std::move(previous_)); }
    ErrorCollector(const ErrorCollector&) = delete;
    ErrorCollector& operator=(const ErrorCollector&) = delete;

  private:
    engine::log::Sink previous_;
};

}  // namespace testing_support
