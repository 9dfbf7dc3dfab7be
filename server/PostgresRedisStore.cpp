/*
 * Keeps the board's data in PostgreSQL and a copy of its ranks in Redis. Calls reach PostgreSQL
 * through WithPostgres, which lends a pooled connection and turns database failures into
 * StoreUnavailable. A write that also concerns Redis commits to PostgreSQL first; if Redis then
 * fails, the call still succeeds and sets stale_. Rank reads go through RanksReady, which rebuilds
 * Redis when stale_ is set or the completeness mark is absent, and they fall back to SQL when
 * Redis cannot answer. mutex_ guards the idle connections, and rebuild_ lets one rebuild run at a
 * time.
 */
#include "server/PostgresRedisStore.h"

#include <pqxx/pqxx>

#include "server/Crypto.h"

namespace board {
namespace {

// Runs at each start, so each statement must do no harm when its table, index or column already
// exists. The last one adds inputs to a rounds table made without it; the column may be null, and
// FindRound returns such rows without inputs.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, name TEXT NOT NULL DEFAULT '',
  name_hidden BOOLEAN NOT NULL DEFAULT FALSE);
CREATE TABLE IF NOT EXISTS rounds (
  id BIGSERIAL PRIMARY KEY, player TEXT NOT NULL, mode INTEGER NOT NULL, board TEXT NOT NULL,
  seed BIGINT NOT NULL, score INTEGER NOT NULL, steps INTEGER NOT NULL, digest TEXT NOT NULL,
  events TEXT NOT NULL, submitted BIGINT NOT NULL, hidden BOOLEAN NOT NULL DEFAULT FALSE);
CREATE INDEX IF NOT EXISTS rounds_by_player ON rounds (board, player);
CREATE TABLE IF NOT EXISTS tickets (
  id TEXT PRIMARY KEY, body_hash TEXT NOT NULL, ranked BOOLEAN NOT NULL, reason TEXT NOT NULL,
  round BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS best (
  board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, round BIGINT NOT NULL,
  PRIMARY KEY (board, player));
CREATE INDEX IF NOT EXISTS best_by_rank ON best (board, score DESC, round);
ALTER TABLE rounds ADD COLUMN IF NOT EXISTS inputs TEXT;
)";

// Redis keys: a board's sorted set of players by best score, its hash of each player's best
// round, the names, and the mark that the ranks are complete.
std::string RankKey(const std::string& board) {
    return "tumblorax:rank:" + board;
}
std::string RoundKey(const std::string& board) {
    return "tumblorax:best:" + board;
}
constexpr const char* kNames = "tumblorax:names";
constexpr const char* kRanksMark = "tumblorax:ranks-complete";

// Numbers the rows by their place in the result, beginning at `from`, so the query must already be
// ordered by rank. Its columns must come as player, name, score, round.
std::vector<RankRow> Rows(const pqxx::result& r, int64_t from) {
    std::vector<RankRow> out;
    for (const auto& row : r)
        out.push_back({from++, row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<int>(),
                       row[3].as<int64_t>()});
    return out;
}

}  // namespace

// The header only declares this type, so code that includes it does not need pqxx.
struct PostgresRedisStore::Connection {
    explicit Connection(const std::string& url) : c(url) {}
    pqxx::connection c;
};

// A connection lent for one call; a connection that broke is not given back.
class PostgresRedisStore::Lease {
  public:
    explicit Lease(PostgresRedisStore& store) : store_(store), c_(store.Take()) {}
    ~Lease() {
        if (c_ && c_->c.is_open())
            store_.Give(std::move(c_));
    }
    pqxx::connection& operator*() { return c_->c; }

  private:
    PostgresRedisStore& store_;
    std::unique_ptr<Connection> c_;
};

// Runs `body` on a lent connection. A pooled connection the server dropped (it restarted) is
// found out at its first use: the call runs once more on a new one, which is safe because
// nothing was committed on a broken connection. A commit whose outcome is unknown is not run
// again: the caller gets StoreUnavailable, and a ticket sent again finds out what was stored.
template <typename F>
auto WithPostgres(PostgresRedisStore& store, F&& body) {
    // At most two passes. The lease ends before a handler runs, so the broken connection is
    // already gone when the idle ones are dropped, and the second pass has to connect anew unless
    // another call has just given one back. The body may therefore run twice and must not depend
    // on what its first run left behind. The broken_connection handler has to stand before the one
    // for failure, its base class, or nothing would be tried again.
    for (int attempt = 0;; ++attempt) {
        try {
            PostgresRedisStore::Lease lease(store);
            return body(*lease);
        } catch (const pqxx::broken_connection& e) {
            // The pooled ones are as stale as this one.
            store.DropIdleConnections();
            if (attempt > 0)
                throw StoreUnavailable(std::string("postgres: ") + e.what());
        } catch (const pqxx::failure& e) {
            throw StoreUnavailable(std::string("postgres: ") + e.what());
        }
    }
}

PostgresRedisStore::PostgresRedisStore(const std::string& postgresUrl, const std::string& redisUrl)
    : postgresUrl_(postgresUrl), redis_(redisUrl) {
    WithPostgres(*this, [](pqxx::connection& c) {
        pqxx::work w(c);
        // Held until the transaction ends. Without it, two processes could both find a table
        // absent and one would fail to create it, even with IF NOT EXISTS.
        w.exec("SELECT pg_advisory_xact_lock(7231)");  // front ends starting at once
        w.exec(kSchema);
        w.commit();
        return 0;
    });
}

// Defined here because destroying idle_ needs the full Connection type, which the header does not
// have.
PostgresRedisStore::~PostgresRedisStore() = default;

// Hands out the connection given back last, or opens a new one when none is idle; the number open
// is not limited here. The lock covers only the pool, so a slow connect does not hold up other
// calls. A failed connect leaves as StoreUnavailable, which WithPostgres does not try again.
std::unique_ptr<PostgresRedisStore::Connection> PostgresRedisStore::Take() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return c;
        }
    }
    try {
        return std::make_unique<Connection>(postgresUrl_);
    } catch (const std::exception& e) {
        throw StoreUnavailable(std::string("postgres: ") + e.what());
    }
}

// Closes only connections that are waiting; those lent to other calls stay with their leases.
void PostgresRedisStore::DropIdleConnections() {
    std::lock_guard lock(mutex_);
    idle_.clear();
}

void PostgresRedisStore::Give(std::unique_ptr<Connection> c) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(c));
}

std::string PostgresRedisStore::TicketKey() {
    return WithPostgres(*this, [](pqxx::connection& c) {
        pqxx::work w(c);
        // Whoever inserts first sets the key. Others hit the conflict, insert nothing and read the
        // stored value below, so all processes on one database share a key and it outlives
        // restarts.
        w.exec_params("INSERT INTO settings VALUES ('ticket_key', $1) ON CONFLICT DO NOTHING",
                      RandomHex(32));
        const auto r = w.exec("SELECT value FROM settings WHERE key = 'ticket_key'");
        w.commit();
        return r[0][0].as<std::string>();
    });
}

void PostgresRedisStore::AddPlayer(const PlayerRow& p) {
    WithPostgres(*this, [&](pqxx::connection& c) {
        pqxx::work w(c);
        w.exec_params("INSERT INTO players (id, secret_hash, name) VALUES ($1, $2, $3)", p.id,
                      p.secretHash, p.name);
        w.commit();
        return 0;
    });
    // A player without a name needs no entry: HMGET answers nil for it, which Range returns as an
    // empty name.
    if (!p.name.empty()) {
        try {
            redis_.Command({"HSET", kNames, p.id, p.name});
        } catch (const StoreUnavailable&) {
            stale_ = true;
        }
    }
}

std::optional<PlayerRow> PostgresRedisStore::FindPlayer(const std::string& id) {
    return WithPostgres(*this, [&](pqxx::connection& c) -> std::optional<PlayerRow> {
        pqxx::read_transaction w(c);
        // A hidden name reads as empty, the same as one never set, while the row keeps the text.
        const auto r = w.exec_params(
            "SELECT secret_hash, CASE WHEN name_hidden THEN '' ELSE name END FROM players "
            "WHERE id = $1",
            id);
        if (r.empty())
            return std::nullopt;
        return PlayerRow{id, r[0][0].as<std::string>(), r[0][1].as<std::string>()};
    });
}

bool PostgresRedisStore::SetName(const std::string& id, const std::string& name) {
    const bool changed = WithPostgres(*this, [&](pqxx::connection& c) {
        pqxx::work w(c);
        // A new name also lifts an earlier HideName, since the mark was set for the old text.
        const auto r = w.exec_params(
            "UPDATE players SET name = $1, name_hidden = FALSE WHERE id = $2", name, id);
        w.commit();
        return r.affected_rows() > 0;
    });
    try {
        redis_.Command({"HSET", kNames, id, name});
    } catch (const StoreUnavailable&) {
        stale_ = true;
    }
    return changed;
}

std::optional<TicketUse> PostgresRedisStore::FindTicketUse(const std::string& ticket) {
    return WithPostgres(*this, [&](pqxx::connection& c) -> std::optional<TicketUse> {
        pqxx::read_transaction w(c);
        const auto r = w.exec_params(
            "SELECT body_hash, ranked, reason, round FROM tickets WHERE id = $1", ticket);
        if (r.empty())
            return std::nullopt;
        return TicketUse{ticket, r[0][0].as<std::string>(), r[0][1].as<bool>(),
                         r[0][2].as<std::string>(), r[0][3].as<int64_t>()};
    });
}

// Stores a ticket's use together with its round and the player's best in one transaction, so
// either all of them are kept or none. Returns the use that is stored, which for a ticket already
// used is the earlier one; the caller can compare its bodyHash. An unranked use, or one without a
// round, writes only the ticket row. Redis is touched after the commit, and only for a new best.
TicketUse PostgresRedisStore::Submit(TicketUse use, RoundRow* round, bool firstOnly) {
    struct Stored {
        TicketUse use;
        bool newBest = false;
        int bestScore = 0;
        int64_t bestRound = 0;
    };
    const Stored stored = WithPostgres(*this, [&](pqxx::connection& c) -> Stored {
        try {
            pqxx::work w(c);
            // Works on a copy, so `use` is unchanged if WithPostgres runs the body again.
            Stored s{use};
            if (use.ranked && round != nullptr) {
                // The new id goes back to the caller through `round` and is also written into the
                // ticket and best rows below.
                round->id = w.exec_params1(
                                 "INSERT INTO rounds (player, mode, board, seed, score, steps, "
                                 "digest, events, submitted, inputs) VALUES ($1, $2, $3, $4, $5, "
                                 "$6, $7, $8, $9, $10) RETURNING id",
                                 round->player, round->mode, round->board,
                                 static_cast<int64_t>(round->seed), round->score, round->steps,
                                 round->digest, round->events, round->submitted, round->inputs)[0]
                                .as<int64_t>();
                s.use.round = round->id;
                // A row comes back only when this round became the best. With firstOnly the
                // player's first entry stands whatever follows. Otherwise the score must be
                // strictly higher: against a best of 500, another 500 returns nothing and the
                // earlier round stays, while 501 replaces it and returns 501 with the new id.
                const auto best = w.exec_params(
                    firstOnly ? "INSERT INTO best VALUES ($1, $2, $3, $4) ON CONFLICT DO NOTHING "
                                "RETURNING score, round"
                              : "INSERT INTO best VALUES ($1, $2, $3, $4) "
                                "ON CONFLICT (board, player) DO UPDATE SET score = "
                                "excluded.score, round = excluded.round "
                                "WHERE excluded.score > best.score RETURNING score, round",
                    round->board, round->player, round->score, round->id);
                if (!best.empty()) {
                    s.newBest = true;
                    s.bestScore = best[0][0].as<int>();
                    s.bestRound = best[0][1].as<int64_t>();
                }
            }
            // The primary key on the ticket id is what makes a ticket count once. A second insert
            // fails here and takes the round and best rows written above back with it.
            w.exec_params("INSERT INTO tickets VALUES ($1, $2, $3, $4, $5)", s.use.ticket,
                          s.use.bodyHash, s.use.ranked, s.use.reason, s.use.round);
            w.commit();
            return s;
        } catch (const pqxx::unique_violation&) {
            // The same ticket came in twice at once: the other one was stored first.
            pqxx::read_transaction w(c);
            const auto r = w.exec_params(
                "SELECT body_hash, ranked, reason, round FROM tickets WHERE id = $1", use.ticket);
            return Stored{TicketUse{use.ticket, r[0][0].as<std::string>(), r[0][1].as<bool>(),
                                    r[0][2].as<std::string>(), r[0][3].as<int64_t>()}};
        }
    });
    if (stored.newBest && round != nullptr)
        PutRank(round->board, round->player, stored.bestScore, stored.bestRound);
    return stored.use;
}

void PostgresRedisStore::PutRank(const std::string& board, const std::string& player, int score,
                                 int64_t round) {
    // The round is stored and acknowledged whatever happens here: ranks Redis misses are
    // rebuilt from PostgreSQL.
    try {
        redis_.Pipeline({{"ZADD", RankKey(board), "GT", std::to_string(score), player},
                         {"HSET", RoundKey(board), player, std::to_string(round)}});
    } catch (const StoreUnavailable&) {
        stale_ = true;
    }
}

// Hidden rounds count too: the query does not look at the hidden column, so hiding a round does
// not make the player look like someone who never played the board.
bool PostgresRedisStore::HasRound(const std::string& board, const std::string& player) {
    return WithPostgres(*this, [&](pqxx::connection& c) {
        pqxx::read_transaction w(c);
        return !w.exec_params("SELECT 1 FROM rounds WHERE board = $1 AND player = $2 LIMIT 1",
                              board, player)
                    .empty();
    });
}

// Reads everything from PostgreSQL first and gives that connection back before writing to Redis. A
// second caller waits on rebuild_ and then does its own full pass. Failures of either store leave
// as StoreUnavailable, with stale_ not cleared.
void PostgresRedisStore::RebuildRanks() {
    std::lock_guard lock(rebuild_);
    const auto rows = WithPostgres(*this, [](pqxx::connection& c) {
        pqxx::read_transaction w(c);
        return std::make_pair(
            w.exec("SELECT board, player, score, round FROM best"),
            w.exec("SELECT id, name FROM players WHERE name <> '' AND NOT name_hidden"));
    });
    std::vector<std::vector<std::string>> commands;
    // Sends what has gathered and starts again, which bounds the size of one pipeline. A best row
    // adds two commands, so 1200 rows make two batches of 1000 and leave 400 to go out with the
    // names.
    const auto flush = [&] {
        if (!commands.empty())
            redis_.Pipeline(commands);
        commands.clear();
    };
    for (const auto& row : rows.first) {
        const std::string board = row[0].as<std::string>(), player = row[1].as<std::string>();
        commands.push_back({"ZADD", RankKey(board), "GT", row[2].as<std::string>(), player});
        commands.push_back({"HSET", RoundKey(board), player, row[3].as<std::string>()});
        if (commands.size() >= 1000)
            flush();
    }
    for (const auto& row : rows.second) {
        commands.push_back({"HSET", kNames, row[0].as<std::string>(), row[1].as<std::string>()});
        if (commands.size() >= 1000)
            flush();
    }
    // Queued after all rows, so a rebuild cut short in an earlier batch never writes it. As the
    // mark lives in Redis beside the ranks, a Redis that comes back empty lacks it too, and
    // RanksReady notices.
    commands.push_back({"SET", kRanksMark, "1"});
    flush();
    stale_ = false;
}

bool PostgresRedisStore::RanksReady() {
    try {
        // stale_ starts out true, so the first rank read of a process rebuilds without asking for
        // the mark. Later reads cost one EXISTS each.
        if (stale_ || redis_.Command({"EXISTS", kRanksMark}).integer == 0)
            RebuildRanks();
        // False also covers PostgreSQL failing during the rebuild; the caller's SQL fallback then
        // reports that by throwing.
        return true;
    } catch (const StoreUnavailable&) {
        stale_ = true;
        return false;
    }
}

std::optional<int64_t> PostgresRedisStore::RankOf(const std::string& board,
                                                  const std::string& player) {
    if (RanksReady()) {
        try {
            const RedisValue rank = redis_.Command({"ZREVRANK", RankKey(board), player});
            // Nil means the player has no entry on this board. Otherwise Redis counts from 0 and
            // the board from 1, so the leader's 0 becomes 1.
            if (rank.type == RedisValue::Type::Nil)
                return std::nullopt;
            return rank.integer + 1;
        } catch (const StoreUnavailable&) {
            stale_ = true;
        }
    }
    // Redis is down: the slower count in PostgreSQL, ties in Redis's order (by player, last
    // first).
    return WithPostgres(*this, [&](pqxx::connection& c) -> std::optional<int64_t> {
        pqxx::read_transaction w(c);
        // Counts the players ahead and adds one. With p1 at 900 and p2 and p3 both at 700, p3 has
        // one ahead and ranks 2; p2 has p1 and p3 ahead and ranks 3.
        const auto r = w.exec_params(
            "SELECT (SELECT count(*) FROM best o WHERE o.board = b.board AND (o.score > b.score "
            "OR (o.score = b.score AND o.player > b.player))) + 1 FROM best b "
            "WHERE b.board = $1 AND b.player = $2",
            board, player);
        if (r.empty())
            return std::nullopt;
        return r[0][0].as<int64_t>();
    });
}

// Returns up to n rows starting at rank `from`, which counts from 1; fewer come back near the end
// of the board. Both arguments must be at least 1: Redis takes negative bounds as counted from the
// end, so from 1 with n 0 would ask for 0 to -1, the whole set.
std::vector<RankRow> PostgresRedisStore::Range(const std::string& board, int64_t from, int n) {
    if (RanksReady()) {
        try {
            // Both bounds are counted from 0 and inclusive: from 11 with n 10 asks for 10 to 19.
            const RedisValue range =
                redis_.Command({"ZREVRANGE", RankKey(board), std::to_string(from - 1),
                                std::to_string(from - 1 + n - 1), "WITHSCORES"});
            std::vector<RankRow> out;
            // HMGET without a field is an error in Redis, so an empty page has to leave before it.
            if (range.items.empty())
                return out;
            std::vector<std::string> rounds{"HMGET", RoundKey(board)}, names{"HMGET", kNames};
            // WITHSCORES gives a flat list of player, score, player, score, hence the steps of
            // two.
            for (size_t i = 0; i + 1 < range.items.size(); i += 2) {
                rounds.push_back(range.items[i].text);
                names.push_back(range.items[i].text);
            }
            const auto more = redis_.Pipeline({rounds, names});
            for (size_t i = 0; i + 1 < range.items.size(); i += 2) {
                const size_t k = i / 2;
                // HMGET keeps the order of its fields, so the k-th reply belongs to the k-th
                // player; more[0] holds rounds and more[1] names. The leading "0" lets a missing
                // round parse: empty text becomes 0, and "42" becomes "042", still 42 in base ten.
                out.push_back({from + static_cast<int64_t>(k), range.items[i].text,
                               more[1].items[k].text, std::stoi(range.items[i + 1].text),
                               std::stoll("0" + more[0].items[k].text)});
            }
            return out;
        } catch (const StoreUnavailable&) {
            stale_ = true;
        }
    }
    return WithPostgres(*this, [&](pqxx::connection& c) {
        pqxx::read_transaction w(c);
        // The order must stay the one RankOf counts by, or a player's rank would not match the row
        // shown here.
        return Rows(w.exec_params("SELECT b.player, CASE WHEN p.name_hidden THEN '' ELSE p.name "
                                  "END, b.score, b.round FROM best b JOIN players p ON p.id = "
                                  "b.player WHERE b.board = $1 ORDER BY b.score DESC, b.player "
                                  "DESC LIMIT $2 OFFSET $3",
                                  board, n, from - 1),
                    from);
    });
}

std::optional<RoundRow> PostgresRedisStore::FindRound(int64_t id) {
    return WithPostgres(*this, [&](pqxx::connection& c) -> std::optional<RoundRow> {
        pqxx::read_transaction w(c);
        // A hidden round is answered like one that does not exist.
        const auto r = w.exec_params(
            "SELECT player, mode, board, seed, score, steps, digest, events, submitted, inputs "
            "FROM rounds WHERE id = $1 AND NOT hidden",
            id);
        if (r.empty())
            return std::nullopt;
        const auto& row = r[0];
        return RoundRow{
            id,
            row[0].as<std::string>(),
            row[1].as<int>(),
            row[2].as<std::string>(),
            static_cast<uint64_t>(row[3].as<int64_t>()),
            row[4].as<int>(),
            row[5].as<int>(),
            row[6].as<std::string>(),
            row[7].as<std::string>(),
            row[8].as<int64_t>(),
            row[9].is_null() ? std::nullopt : std::optional<std::string>(row[9].as<std::string>())};
    });
}

// Only marks the name; the text stays in players until SetName replaces it. FindPlayer and the SQL
// page then give an empty name, and with the Redis field removed the Redis page does as well.
bool PostgresRedisStore::HideName(const std::string& player) {
    const bool hidden = WithPostgres(*this, [&](pqxx::connection& c) {
        pqxx::work w(c);
        const auto r = w.exec_params("UPDATE players SET name_hidden = TRUE WHERE id = $1", player);
        w.commit();
        return r.affected_rows() > 0;
    });
    try {
        redis_.Command({"HDEL", kNames, player});
    } catch (const StoreUnavailable&) {
        stale_ = true;
    }
    return hidden;
}

// Takes a round off the board and lets the player's best remaining round stand in its place.
// Marking the round and choosing the new best share one transaction, so no reader of PostgreSQL
// sees a best without its replacement. Redis follows after the commit.
bool PostgresRedisStore::HideRound(int64_t id) {
    struct Hidden {
        bool found = false;
        std::string board, player;
        std::optional<std::pair<int, int64_t>> best;
    };
    const Hidden hidden = WithPostgres(*this, [&](pqxx::connection& c) {
        pqxx::work w(c);
        Hidden h;
        // Matches only a round still shown, so hiding it a second time returns false and leaves
        // best as it is.
        const auto r = w.exec_params(
            "UPDATE rounds SET hidden = TRUE WHERE id = $1 AND NOT hidden RETURNING board, player",
            id);
        if (r.empty())
            return h;
        h.found = true;
        h.board = r[0][0].as<std::string>();
        h.player = r[0][1].as<std::string>();
        w.exec_params("DELETE FROM best WHERE board = $1 AND player = $2", h.board, h.player);
        // Equal scores go to the lowest id. With round 12 at 500 and rounds 15 and 18 at 700,
        // hiding 15 picks 18; hiding 18 as well picks 12. With no round left nothing is inserted,
        // and the player leaves the board.
        const auto best = w.exec_params(
            "INSERT INTO best SELECT board, player, score, id FROM rounds WHERE board = $1 AND "
            "player = $2 AND NOT hidden ORDER BY score DESC, id LIMIT 1 RETURNING score, round",
            h.board, h.player);
        if (!best.empty())
            h.best = std::make_pair(best[0][0].as<int>(), best[0][1].as<int64_t>());
        w.commit();
        return h;
    });
    if (!hidden.found)
        return false;
    try {
        // The old entries go first because the new best may be lower, or there may be none, in
        // which case these two commands are all that is sent.
        std::vector<std::vector<std::string>> commands{
            {"ZREM", RankKey(hidden.board), hidden.player},
            {"HDEL", RoundKey(hidden.board), hidden.player}};
        if (hidden.best) {
            commands.push_back(
                {"ZADD", RankKey(hidden.board), std::to_string(hidden.best->first), hidden.player});
            commands.push_back({"HSET", RoundKey(hidden.board), hidden.player,
                                std::to_string(hidden.best->second)});
        }
        redis_.Pipeline(commands);
    } catch (const StoreUnavailable&) {
        stale_ = true;
    }
    return true;
}

}  // namespace board
