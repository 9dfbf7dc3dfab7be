#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/Boards.h"

namespace board {

// A permission to submit one round: which board it counts on, the seed it must be played on
// and when it was issued. The text form carries an HMAC over all of it, so a client can neither
// make one up nor change its seed, board or time.
struct Ticket {
    std::string id;  // 32 hex digits, random
    uint64_t seed = 0;
    int mode = 0;
    Period period;
    int64_t issued = 0;  // unix seconds

    bool operator==(const Ticket&) const = default;
};

// "<id>.<seed hex>.<mode>.<period key>.<issued>.<hmac>"
std::string SignTicket(const Ticket& ticket, std::string_view key);
// The ticket the text holds when its HMAC under `key` is right; nullopt for anything else.
std::optional<Ticket> ReadTicket(std::string_view text, std::string_view key);

}  // namespace board
