#include "game/records/DailyRounds.h"

#include "engine/base/log.h"
#include "engine/store/settings_store.h"
#include "game/records/WorldQueue.h"

namespace records {

DailyLog LoadDailyLog(const engine::SettingsStore& store) {
    if (!store.HasKey(kDailyLogKey))
        return {};
    if (auto log = DailyLog::FromText(store.GetString(kDailyLogKey)))
        return std::move(*log);
    engine::log::Error("daily rounds: the stored daily log cannot be read; it is started again");
    return {};
}

void NoteDailyRound(engine::SettingsStore& batch, DailyLog& log, const RoundRecord& record) {
    // A hinted round is practice whenever it is played: the day's ranked round, its ticket
    // and the world board are left to an unhelped one.
    if (record.hinted)
        return;
    const std::optional<int64_t> day =
        DailyDayOf(record.replay.seed, record.mode, UtcDay(record.date));
    if (!day || record.mode < 0 || record.mode > 1 || !log.Add(*day, record.mode, record.score))
        return;
    batch.SetString(kDailyLogKey, log.Text());
    // The ticket taken as this round started, when it was taken for this round's seed.
    const std::string kept = batch.GetString(kWorldTicketKey);
    const std::string prefix = SeedHex(record.replay.seed) + " ";
    std::string ticket;
    if (kept.starts_with(prefix)) {
        ticket = kept.substr(prefix.size());
        batch.DeleteKey(kWorldTicketKey);
    }
    auto queue =
        ReadQueueText(batch.GetString(kWorldQueueKey)).value_or(std::vector<WorldSubmission>{});
    if (queue.size() >= kMaxWaitingRounds)
        queue.erase(queue.begin());
    queue.push_back(*SubmissionOf(record, "daily", std::move(ticket)));
    batch.SetString(kWorldQueueKey, QueueText(queue));
}

std::optional<Challenge> TodaysChallenge(const DailyLog& log, const RoundRecord& record) {
    const std::optional<int64_t> day =
        DailyDayOf(record.replay.seed, record.mode, UtcDay(record.date));
    if (!day)
        return std::nullopt;
    return Challenge{record.mode, record.replay.seed,
                     log.RankedScore(*day, record.mode).value_or(record.score)};
}

}  // namespace records
