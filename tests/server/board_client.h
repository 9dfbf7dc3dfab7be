#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <ctime>
#include <string>

#include "server/Crypto.h"
#include "server/Tickets.h"

namespace board_testing {

// An answer of the service: its status (0 when the request got no answer) and its JSON body.
struct Answer {
    int status = 0;
    nlohmann::json body;
};

// JSON requests to a board on a loopback port.
class BoardClient {
  public:
    explicit BoardClient(int port) : http_("127.0.0.1", port) {}

    Answer Post(const std::string& path, const std::string& body) {
        return Read(http_.Post(path.c_str(), body, "application/json"));
    }
    Answer Get(const std::string& path) { return Read(http_.Get(path.c_str())); }

  private:
    static Answer Read(const httplib::Result& res) {
        if (!res)
            return {};
        return {res->status, nlohmann::json::parse(res->body, nullptr, false)};
    }

    httplib::Client http_;
};

// A ticket for the all-time board of the normal mode on `seed`, issued `age` seconds ago, signed
// with `key` as the service signs it.
inline std::string SignedTicket(const std::string& key, uint64_t seed, int64_t age) {
    board::Ticket t;
    t.id = board::RandomHex(16);
    t.seed = seed;
    t.mode = 0;
    t.issued = static_cast<int64_t>(std::time(nullptr)) - age;
    return board::SignTicket(t, key);
}

}  // namespace board_testing
