#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/BoardStore.h"
#include "server/RedisClient.h"

namespace board {

// The board past one machine: PostgreSQL holds players, verified rounds, ticket uses and each
// player's best per board (the truth); Redis sorted sets hold the ranks (ZADD GT, ZREVRANGE,
// ZREVRANK), with the names and round ids beside them in hashes. Ranks Redis lost (a restart
// without persistence, a write that failed while it was down) are rebuilt from PostgreSQL;
// while Redis is down, ranks are read from PostgreSQL.
class PostgresRedisStore : public BoardStore {
  public:
    // Connects to both and creates the tables; throws StoreUnavailable when PostgreSQL cannot
    // be reached.
    PostgresRedisStore(const std::string& postgresUrl, const std::string& redisUrl);
    ~PostgresRedisStore() override;

    std::string TicketKey() override;
    void AddPlayer(const PlayerRow& player) override;
    std::optional<PlayerRow> FindPlayer(const std::string& id) override;
    bool SetName(const std::string& id, const std::string& name) override;
    std::optional<TicketUse> FindTicketUse(const std::string& ticket) override;
    TicketUse Submit(TicketUse use, RoundRow* round, bool firstOnly) override;
    bool HasRound(const std::string& board, const std::string& player) override;
    std::optional<int64_t> RankOf(const std::string& board, const std::string& player) override;
    std::vector<RankRow> Range(const std::string& board, int64_t from, int n) override;
    std::optional<RoundRow> FindRound(int64_t id) override;
    bool HideName(const std::string& player) override;
    bool HideRound(int64_t id) override;

    RedisClient& Redis() { return redis_; }
    // A PostgreSQL connection, and one lent for one call.
    struct Connection;
    class Lease;
    void DropIdleConnections();
    // Puts every best round of PostgreSQL into Redis again.
    void RebuildRanks();

  private:
    std::unique_ptr<Connection> Take();
    void Give(std::unique_ptr<Connection> c);
    // Rebuilds the ranks first when Redis lost them; false when Redis is down.
    bool RanksReady();
    void PutRank(const std::string& board, const std::string& player, int score, int64_t round);

    std::string postgresUrl_;
    RedisClient redis_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::mutex rebuild_;
    std::atomic<bool> stale_{true};
};

}  // namespace board
