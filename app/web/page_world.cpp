/*
 * Ties the page to the world board through callbacks. The records manager's hook asks for a ticket
 * when a daily round starts, and Tick looks in the save and starts sends; `sending_` and
 * `nextLook_` decide between them whether a Tick does anything.
 */
#include "app/web/page_world.h"

#include "engine/base/log.h"
#include "game/records/RecordsManager.h"
#include "game/records/WorldSender.h"

namespace tumblorax {

PageWorldLink::PageWorldLink(engine::HttpClient& http, engine::SettingsStore& store,
                             std::string board)
    : http_(http), store_(store), board_(std::move(board)) {}

// The hook captures `this`, so the link must live as long as the records manager may call it.
void PageWorldLink::BindDailyTickets() {
    // Later rounds of the day are practice: they need no ticket.
    RecordsManager::Instance()->m_Calls.dailyStarting = [this](int mode, uint64_t seed) {
        RecordsManager& records = *RecordsManager::Instance();
        if (records.Daily().RankedScore(records.Today(), mode))
            return;
        records::TakeDailyTicket(http_, store_, board_, mode, seed, [](bool kept) {
            if (!kept)
                engine::log::Warn("world board: no ticket for today's round; it waits without one");
        });
    };
}

void PageWorldLink::Tick(double nowSeconds) {
    if (*sending_ || nowSeconds < nextLook_)
        return;
    // Set before the look, so an empty save is read once a second and not every frame.
    nextLook_ = nowSeconds + kLookSeconds;
    if (records::WaitingRounds(store_).empty())
        return;
    *sending_ = true;
    // Lets the closing callback notice that the link is gone before it touches a member. The retry
    // counts from the send's start: begun at 100 with rounds left over, the next look comes at 120
    // or later.
    std::weak_ptr<bool> sending = sending_;
    records::SendWaitingRounds(
        http_, store_, board_,
        [](const records::WorldOutcome& outcome) {
            engine::log::Info("world board: round " + std::to_string(outcome.round) + " " +
                              records::StatusName(outcome.status) +
                              (outcome.reason.empty() ? "" : " (" + outcome.reason + ")"));
        },
        [this, sending, nowSeconds] {
            if (sending.expired())
                return;
            *sending_ = false;
            // What is still waiting could not go: not before a while.
            if (!records::WaitingRounds(store_).empty())
                nextLook_ = nowSeconds + kRetrySeconds;
        });
}

}  // namespace tumblorax
