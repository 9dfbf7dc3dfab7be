#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/records/WorldSender.h"

namespace engine {
class SettingsStore;
}

namespace tumblorax {

// The world board's client for the desktop runs, waiting for the answers (each request has
// its own time limit) instead of following them frame by frame.

// Takes the ticket of the daily round of `mode` on `seed` into the save; false (logged) when
// the board gave none.
bool TakeDailyTicketNow(engine::SettingsStore& store, const std::string& board, int mode,
                        uint64_t seed);

// Sends the rounds waiting in the save; `report` runs once per round tried.
void SendWaitingRoundsNow(engine::SettingsStore& store, const std::string& board,
                          const std::function<void(const records::WorldOutcome&)>& report);

}  // namespace tumblorax
