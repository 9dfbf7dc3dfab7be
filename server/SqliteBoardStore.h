#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "server/BoardStore.h"

struct sqlite3;

namespace board {

// The board on one machine: everything in one SQLite database (write-ahead log, synced before
// a submission is answered; submissions that arrive together share one transaction).
class SqliteBoardStore : public BoardStore {
  public:
    // Opens (or creates) `board.db` in `dir`; throws StoreUnavailable when it cannot.
    explicit SqliteBoardStore(const std::filesystem::path& dir);
    ~SqliteBoardStore() override;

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

  private:
    class Statement;
    struct Waiting {
        TicketUse use;
        RoundRow* round;
        bool firstOnly;
        std::promise<TicketUse> done;
    };
    void Exec(const char* sql);
    std::optional<TicketUse> TicketUseLocked(const std::string& ticket);
    TicketUse SubmitLocked(TicketUse use, RoundRow* round, bool firstOnly);
    void CommitBatch(const std::vector<Waiting*>& batch);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::mutex queueMutex_;
    std::vector<Waiting*> waiting_;
    bool committing_ = false;
};

}  // namespace board
