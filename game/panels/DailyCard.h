#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine
namespace records {
class DailyLog;
}

// Today's state of the daily round of `mode` as home says it: not played or the ranked
// score, with the streak when there is one.
std::string DailyStateText(const records::DailyLog& log, int64_t today, int mode);
// Home's daily button's line over both daily rounds: not played, one of two, or both played.
std::string DailySummaryText(const records::DailyLog& log, int64_t today);

// Home's choice of today's daily rounds, opened by its Daily button: the normal and the hard
// one, each under its own state. A tap beside the card, its close button or Escape closes it.
class DailyCard : public engine::Copyable<DailyCard, engine::Behaviour> {
  public:
    // The card's root (inactive while closed) and each mode's state line.
    engine::SceneObject* m_Root = nullptr;
    engine::TextLabel* m_State[2] = {nullptr, nullptr};

    void OnCopied(const engine::CopyMap& map) override;
    void Update(float deltaTime) override;

    void Open(const records::DailyLog& log, int64_t today);
    void Close();
    bool IsOpen() const;
};
