/*
 * Makes the callback-driven world board calls blocking: each function polls its own HTTP client
 * until the final callback has set a local variable.
 */
#include "app/world_link.h"

#include "engine/base/log.h"
#include "engine/net/curl_http_client.h"

namespace tumblorax {

bool TakeDailyTicketNow(engine::SettingsStore& store, const std::string& board, int mode,
                        uint64_t seed) {
    engine::CurlHttpClient http;
    // Empty means no answer yet, so `!kept` keeps waiting while `!*kept` is the board's no.
    std::optional<bool> kept;
    records::TakeDailyTicket(http, store, board, mode, seed, [&kept](bool ok) { kept = ok; });
    while (!kept)
        http.Poll(100);
    if (!*kept)
        engine::log::Warn("world board: no ticket from " + board +
                          " for today's round; it waits in the save without one");
    return *kept;
}

void SendWaitingRoundsNow(engine::SettingsStore& store, const std::string& board,
                          const std::function<void(const records::WorldOutcome&)>& report) {
    engine::CurlHttpClient http;
    bool done = false;
    // The callback writes to a local, so the function must not return before it has run.
    records::SendWaitingRounds(http, store, board, report, [&done] { done = true; });
    while (!done)
        http.Poll(100);
}

}  // namespace tumblorax
