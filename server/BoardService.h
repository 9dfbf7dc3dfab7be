#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "server/BoardStore.h"
#include "server/Boards.h"
#include "server/RoundVerifier.h"

namespace board {

// An answer: the HTTP status and its JSON body.
struct Reply {
    int status = 200;
    std::string body;
};

struct ServiceOptions {
    // Seconds a round may claim beyond the real time since its ticket (network, clock steps).
    int64_t stepsSlackSeconds = 5;
    // A ticket is good for this long (a round played offline is sent later).
    int64_t ticketLifeSeconds = 7 * 86400;
    // Unix seconds now.
    std::function<int64_t()> now;
};

// The board's endpoints, apart from HTTP: each takes the request's parts and gives the reply.
// Bad input of any kind gets a 4xx reply with a reason; a store that is down gets 503.
class BoardService {
  public:
    static constexpr size_t kMaxBody = 16 * 1024;

    BoardService(BoardStore& store, const RoundVerifier& verifier, ServiceOptions options);

    Reply NewPlayer(const std::string& body);
    Reply Rename(const std::string& player, const std::string& body);
    Reply NewTicket(const std::string& body);
    Reply Submit(const std::string& body);
    Reply Top(const std::string& mode, const std::string& period, const std::string& n);
    Reply Around(const std::string& mode, const std::string& period, const std::string& player,
                 const std::string& n);
    Reply Round(const std::string& id);

    // The seed the server picks for a weekly board (the same for every player that week,
    // known to nobody before).
    uint64_t WeeklySeed(int mode, const Period& week) const;

  private:
    Reply Checked(const std::function<Reply()>& handle);
    Reply SubmitVerified(const struct Submission& s, const std::string& bodyHash);

    BoardStore& store_;
    const RoundVerifier& verifier_;
    ServiceOptions options_;
    std::string key_;
};

}  // namespace board
