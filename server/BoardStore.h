#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace board {

struct PlayerRow {
    std::string id;
    std::string secretHash;
    std::string name;  // empty: none, or hidden by an admin
};

// A verified round, as stored and as GET /v1/rounds/{id} hands it out.
struct RoundRow {
    int64_t id = 0;
    std::string player;
    int mode = 0;
    std::string board;  // BoardKey
    uint64_t seed = 0;
    int score = 0;
    int steps = 0;
    std::string digest;
    std::string events;  // the replay's events text
    int64_t submitted = 0;
    // The round's inputs besides the shots (records::InputsText), when it was sent with them.
    std::optional<std::string> inputs;
};

// What a ticket was used for: the hash of the body it came with, and the verdict.
struct TicketUse {
    std::string ticket;
    std::string bodyHash;
    bool ranked = false;
    std::string reason;  // refused: why
    int64_t round = 0;   // ranked: the round's id
};

struct RankRow {
    int64_t rank = 0;
    std::string player;
    std::string name;
    int score = 0;
    int64_t round = 0;
};

// The store failed (a database or cache is down): the request is answered 503 and nothing of
// it was acknowledged.
struct StoreUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Players, verified rounds, ticket uses and the ranks of every board. Every call is safe from
// several threads at once.
class BoardStore {
  public:
    virtual ~BoardStore() = default;

    // The key tickets are signed with: made once and kept, so every front end shares it.
    virtual std::string TicketKey() = 0;

    virtual void AddPlayer(const PlayerRow& player) = 0;
    virtual std::optional<PlayerRow> FindPlayer(const std::string& id) = 0;
    virtual bool SetName(const std::string& id, const std::string& name) = 0;

    virtual std::optional<TicketUse> FindTicketUse(const std::string& ticket) = 0;
    // Records the ticket's use and, when ranked, the round (its id is filled in) and the
    // player's best on the round's board, all or nothing. When the ticket was already used, the
    // earlier use is returned and nothing changes. With `firstOnly` the board keeps a player's
    // first round instead of the best.
    virtual TicketUse Submit(TicketUse use, RoundRow* round, bool firstOnly) = 0;
    // Whether the player already has a round on the board.
    virtual bool HasRound(const std::string& board, const std::string& player) = 0;

    // The player's rank on the board, if ranked.
    virtual std::optional<int64_t> RankOf(const std::string& board, const std::string& player) = 0;
    // Rows `from` (1-based) to `from + n - 1` of the board, best first.
    virtual std::vector<RankRow> Range(const std::string& board, int64_t from, int n) = 0;

    virtual std::optional<RoundRow> FindRound(int64_t id) = 0;

    // Admin: the player's name is no longer shown; the round is no longer shown or ranked (the
    // player's best on its board is their next best). False when there is no such one.
    virtual bool HideName(const std::string& player) = 0;
    virtual bool HideRound(int64_t id) = 0;
};

}  // namespace board
