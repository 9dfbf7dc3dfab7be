#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/records/WorldQueue.h"

namespace engine {
class HttpClient;
class SettingsStore;
}  // namespace engine

namespace records {

// What the board made of one waiting round.
struct WorldOutcome {
    int round = 0;
    enum class Status { Ranked, Refused, Queued };
    Status status = Status::Queued;
    // The board's reason for a refusal, or why the round still waits ("unreachable",
    // "unavailable", "queued", "not_saved").
    std::string reason;
    std::optional<int> rank;
};

const char* StatusName(WorldOutcome::Status status);

// Sends the rounds waiting in the save to the board at `boardUrl`, oldest first, one at a
// time: makes the player (id and device secret kept in the save) when there is none, takes a
// ticket for a round that has none, stores the round's body before its first send, and drops a
// round from the queue once the board gave its verdict (ranked or refused). No answer, 202 or
// 503 keep it waiting, and the rest with it, for a later send. `report` runs once per round
// tried, `done` once at the end; both from the client's Poll.
void SendWaitingRounds(engine::HttpClient& http, engine::SettingsStore& store, std::string boardUrl,
                       std::function<void(const WorldOutcome&)> report, std::function<void()> done);

// Takes a ticket for the daily round of `mode` on `seed` and keeps it in the save
// (kWorldTicketKey); `done(true)` once kept.
void TakeDailyTicket(engine::HttpClient& http, engine::SettingsStore& store, std::string boardUrl,
                     int mode, uint64_t seed, std::function<void(bool)> done);

// The waiting rounds as stored (none when the stored text is damaged: it is left as it is).
std::vector<WorldSubmission> WaitingRounds(const engine::SettingsStore& store);

}  // namespace records
