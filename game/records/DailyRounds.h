#pragma once

#include <optional>

#include "game/records/ChallengeCode.h"
#include "game/records/DailyLog.h"
#include "game/records/RoundRecord.h"

namespace engine {
class SettingsStore;
}

namespace records {

inline constexpr const char* kDailyLogKey = "DAILY_LOG";

// The stored daily log; empty when there is none or it cannot be read (then logged).
DailyLog LoadDailyLog(const engine::SettingsStore& store);

// A round just added to the book with its id: when it was a daily round played without the
// coach's hint, `log` counts it, and the day's ranked one joins the rounds waiting for the
// world board with the ticket taken for it. Written in `batch`, with the save that ends the
// round.
void NoteDailyRound(engine::SettingsStore& batch, DailyLog& log, const RoundRecord& record);

// What "Share today's" hands over after `record`, when it was a daily round: its day's and
// mode's challenge with the day's ranked score (the round's own while the day has none, as
// after a hinted round); nullopt for any other round.
std::optional<Challenge> TodaysChallenge(const DailyLog& log, const RoundRecord& record);

}  // namespace records
