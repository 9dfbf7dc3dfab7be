/*
 * Keeps players, rounds, used tickets and each player's best round per board in one SQLite file.
 * The public methods take mutex_ around the shared connection, and the methods ending in Locked
 * expect it to be held already. Submit goes through a second lock, queueMutex_, which guards the
 * list of waiting submissions: the first thread to arrive commits for the others in batches. A
 * ticket, its round and the best row are written in one transaction, so they are stored together
 * or not at all.
 */
#include "server/SqliteBoardStore.h"

#include <sqlite3.h>

#include <charconv>
#include <future>
#include <optional>
#include <string>

#include "server/Crypto.h"

namespace board {
namespace {

// Runs at every open, so each statement must leave existing tables alone. Round ids only grow,
// which lets a lower id stand for the earlier round when scores are equal. The best table holds at
// most one row per board and player, and its index follows the ranking order.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, name TEXT NOT NULL DEFAULT '',
  name_hidden INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS rounds (
  id INTEGER PRIMARY KEY AUTOINCREMENT, player TEXT NOT NULL, mode INTEGER NOT NULL,
  board TEXT NOT NULL, seed INTEGER NOT NULL, score INTEGER NOT NULL, steps INTEGER NOT NULL,
  digest TEXT NOT NULL, events TEXT NOT NULL, submitted INTEGER NOT NULL,
  hidden INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS rounds_by_player ON rounds (board, player);
CREATE TABLE IF NOT EXISTS tickets (
  id TEXT PRIMARY KEY, body_hash TEXT NOT NULL, ranked INTEGER NOT NULL, reason TEXT NOT NULL,
  round INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS best (
  board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL, round INTEGER NOT NULL,
  PRIMARY KEY (board, player));
CREATE INDEX IF NOT EXISTS best_by_rank ON best (board, score DESC, round);
)";

}  // namespace

// One prepared statement, finalised when it goes.
class SqliteBoardStore::Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // On failure SQLite leaves stmt_ null, so there is nothing to finalise although the
        // destructor does not run.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw StoreUnavailable(std::string("board.db: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int i, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the string may go before Step runs.
        // Parameters count from 1, while the result columns read below count from 0.
        sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, int64_t value) {
        sqlite3_bind_int64(stmt_, i, value);
        return *this;
    }
    // True while there is a row.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        // Anything but a row or a normal end throws, including a lock still held by another
        // connection after the busy timeout. Statements that return no rows do their work in a
        // single Step.
        if (rc != SQLITE_DONE)
            throw StoreUnavailable(std::string("board.db: ") + sqlite3_errmsg(db_));
        return false;
    }
    // Null for none.
    Statement& Bind(int i, const std::optional<std::string>& text) {
        if (text)
            return Bind(i, *text);
        sqlite3_bind_null(stmt_, i);
        return *this;
    }
    int64_t Int(int column) { return sqlite3_column_int64(stmt_, column); }
    std::optional<std::string> OptionalText(int column) {
        // The type is asked before the text is read, because a conversion could change what SQLite
        // reports. This keeps null apart from an empty text.
        if (sqlite3_column_type(stmt_, column) == SQLITE_NULL)
            return std::nullopt;
        return Text(column);
    }
    std::string Text(int column) {
        const auto* text = sqlite3_column_text(stmt_, column);
        return text ? reinterpret_cast<const char*>(text) : "";
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

SqliteBoardStore::SqliteBoardStore(const std::filesystem::path& dir) {
    const std::string path = (dir / "board.db").string();
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message and has to be
        // closed. The message is copied first because closing frees it.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreUnavailable("cannot open " + path + ": " + why);
    }
    // Waits up to five seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    // A round answered "ranked" is on the disk: the log is synced at every commit.
    Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    Exec(kSchema);
    // A database made before rounds kept their inputs gets the column (null for its rounds).
    bool kept = false;
    {
        // The inner block finalises this query before ALTER TABLE runs. A new database takes this
        // path too, since the schema above creates rounds without the column.
        Statement column(db_,
                         "SELECT COUNT(*) FROM pragma_table_info('rounds') WHERE name = 'inputs'");
        kept = column.Step() && column.Int(0) > 0;
    }
    if (!kept)
        Exec("ALTER TABLE rounds ADD COLUMN inputs TEXT");
}

SqliteBoardStore::~SqliteBoardStore() {
    // Statements are locals of the methods that use them, so none is left open to make the close
    // fail. A null handle is accepted.
    sqlite3_close(db_);
}

void SqliteBoardStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite allocated the message, so it is copied and then freed before the throw.
        const std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreUnavailable("board.db: " + why);
    }
}

std::string SqliteBoardStore::TicketKey() {
    std::lock_guard lock(mutex_);
    // Takes the write lock before reading. Otherwise two processes opening the same file could
    // both find no key and each make its own, and tickets signed with one would fail under the
    // other.
    Exec("BEGIN IMMEDIATE");
    try {
        Statement find(db_, "SELECT value FROM settings WHERE key = 'ticket_key'");
        std::string key = find.Step() ? find.Text(0) : "";
        if (key.empty()) {
            key = RandomHex(32);
            Statement add(db_, "INSERT INTO settings (key, value) VALUES ('ticket_key', ?)");
            add.Bind(1, key).Step();
        }
        Exec("COMMIT");
        return key;
    } catch (...) {
        Exec("ROLLBACK");
        throw;
    }
}

void SqliteBoardStore::AddPlayer(const PlayerRow& player) {
    std::lock_guard lock(mutex_);
    // The name starts visible through the column's default. An id that already exists breaks the
    // primary key, so Step throws.
    Statement add(db_, "INSERT INTO players (id, secret_hash, name) VALUES (?, ?, ?)");
    add.Bind(1, player.id).Bind(2, player.secretHash).Bind(3, player.name).Step();
}

std::optional<PlayerRow> SqliteBoardStore::FindPlayer(const std::string& id) {
    std::lock_guard lock(mutex_);
    // A hidden name reads as empty, just like one never set; the stored text is not touched.
    Statement find(db_,
                   "SELECT secret_hash, CASE name_hidden WHEN 0 THEN name ELSE '' END "
                   "FROM players WHERE id = ?");
    find.Bind(1, id);
    if (!find.Step())
        return std::nullopt;
    return PlayerRow{id, find.Text(0), find.Text(1)};
}

bool SqliteBoardStore::SetName(const std::string& id, const std::string& name) {
    std::lock_guard lock(mutex_);
    // Setting a name also makes it visible again after HideName.
    Statement set(db_, "UPDATE players SET name = ?, name_hidden = 0 WHERE id = ?");
    set.Bind(1, name).Bind(2, id).Step();
    // SQLite counts the rows matched, so setting the same name again still gives true; false means
    // no such player. The count belongs to the connection, so it must be read before the lock is
    // released.
    return sqlite3_changes(db_) > 0;
}

// Needs mutex_ held. It is apart from FindTicketUse because SubmitLocked calls it while the lock
// is taken, and std::mutex cannot be locked twice by one thread.
std::optional<TicketUse> SqliteBoardStore::TicketUseLocked(const std::string& ticket) {
    Statement find(db_, "SELECT body_hash, ranked, reason, round FROM tickets WHERE id = ?");
    find.Bind(1, ticket);
    if (!find.Step())
        return std::nullopt;
    return TicketUse{ticket, find.Text(0), find.Int(1) != 0, find.Text(2), find.Int(3)};
}

std::optional<TicketUse> SqliteBoardStore::FindTicketUse(const std::string& ticket) {
    std::lock_guard lock(mutex_);
    return TicketUseLocked(ticket);
}

// Needs mutex_ held and a transaction open; CommitBatch provides both.
TicketUse SqliteBoardStore::SubmitLocked(TicketUse use, RoundRow* round, bool firstOnly) {
    // A used ticket gives back its stored answer and writes nothing, even if the body differs this
    // time. It also catches the same ticket twice in one batch, since the connection sees its own
    // uncommitted rows.
    if (auto earlier = TicketUseLocked(use.ticket))
        return *earlier;
    if (use.ranked && round != nullptr) {
        Statement add(db_,
                      "INSERT INTO rounds (player, mode, board, seed, score, steps, digest, "
                      "events, submitted, inputs) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The unsigned seed is stored as a signed integer with the same bits and FindRound casts
        // it back: the largest 64-bit seed is kept as -1.
        add.Bind(1, round->player)
            .Bind(2, round->mode)
            .Bind(3, round->board)
            .Bind(4, static_cast<int64_t>(round->seed))
            .Bind(5, round->score)
            .Bind(6, round->steps)
            .Bind(7, round->digest)
            .Bind(8, round->events)
            .Bind(9, round->submitted)
            .Bind(10, round->inputs)
            .Step();
        // The last row id belongs to the connection and must be read before another insert changes
        // it.
        round->id = sqlite3_last_insert_rowid(db_);
        use.round = round->id;
        // With firstOnly the first row stays whatever the later scores. Otherwise only a higher
        // score replaces it: after a best of 500, a 700 takes its place, while another 500 leaves
        // the earlier round in front. The round itself is kept in rounds either way.
        Statement best(db_, firstOnly ? "INSERT OR IGNORE INTO best VALUES (?, ?, ?, ?)"
                                      : "INSERT INTO best VALUES (?, ?, ?, ?) "
                                        "ON CONFLICT (board, player) DO UPDATE SET "
                                        "score = excluded.score, round = excluded.round "
                                        "WHERE excluded.score > best.score");
        best.Bind(1, round->board).Bind(2, round->player).Bind(3, round->score);
        best.Bind(4, round->id).Step();
    }
    // Refused submissions are marked too, so sending one again returns the same refusal.
    Statement mark(db_, "INSERT INTO tickets VALUES (?, ?, ?, ?, ?)");
    mark.Bind(1, use.ticket).Bind(2, use.bodyHash).Bind(3, use.ranked ? 1 : 0);
    mark.Bind(4, use.reason).Bind(5, use.round).Step();
    return use;
}

TicketUse SqliteBoardStore::Submit(TicketUse use, RoundRow* round, bool firstOnly) {
    // Group commit: submissions that arrive while a commit is being synced wait and go into
    // the next transaction together, so one sync of the log serves many of them.
    Waiting waiting{std::move(use), round, firstOnly, {}};
    // The future is taken before the entry is queued, as another thread may fill the promise right
    // after. The list holds a pointer to this local, so the function must not return until its
    // result is set.
    std::future<TicketUse> stored = waiting.done.get_future();
    std::unique_lock queue(queueMutex_);
    waiting_.push_back(&waiting);
    // Another thread is already committing and will pick this entry up in its next batch.
    if (committing_) {
        queue.unlock();
        return stored.get();
    }
    committing_ = true;
    // If A is being committed when B and C arrive, the next turn takes both in one transaction.
    // The empty check and the clearing of committing_ happen under the same lock, so no entry can
    // slip in between and be left waiting.
    while (!waiting_.empty()) {
        std::vector<Waiting*> batch;
        batch.swap(waiting_);
        // The lock is released during the commit so that others can queue meanwhile.
        queue.unlock();
        CommitBatch(batch);
        queue.lock();
    }
    committing_ = false;
    queue.unlock();
    return stored.get();
}

void SqliteBoardStore::CommitBatch(const std::vector<Waiting*>& batch) {
    std::lock_guard lock(mutex_);
    std::vector<TicketUse> results;
    try {
        Exec("BEGIN IMMEDIATE");
        for (Waiting* w : batch)
            results.push_back(SubmitLocked(w->use, w->round, w->firstOnly));
        Exec("COMMIT");
    } catch (...) {
        // Called directly, not through Exec, so that a failing rollback, as when BEGIN itself
        // failed, cannot throw out of this handler and leave the promises unfilled. The whole
        // batch gets the same error, whichever entry caused it.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        for (Waiting* w : batch)
            w->done.set_exception(std::current_exception());
        return;
    }
    // Answers go out only after COMMIT, in the order the entries were stored.
    for (size_t i = 0; i < batch.size(); ++i)
        batch[i]->done.set_value(std::move(results[i]));
}

bool SqliteBoardStore::HasRound(const std::string& board, const std::string& player) {
    std::lock_guard lock(mutex_);
    // Hidden rounds count as well, so hiding a player's round does not make this false.
    Statement find(db_, "SELECT 1 FROM rounds WHERE board = ? AND player = ? LIMIT 1");
    return find.Bind(1, board).Bind(2, player).Step();
}

std::optional<int64_t> SqliteBoardStore::RankOf(const std::string& board,
                                                const std::string& player) {
    std::lock_guard lock(mutex_);
    // The rank is one more than the number of rows ahead, where equal scores are ordered by the
    // lower round id. Scores of 900, 700 from round 4 and 700 from round 9 rank 1, 2 and 3. A
    // player without a best row has no rank.
    Statement find(db_,
                   "SELECT (SELECT count(*) FROM best o WHERE o.board = b.board AND "
                   "(o.score > b.score OR (o.score = b.score AND o.round < b.round))) + 1 "
                   "FROM best b WHERE b.board = ? AND b.player = ?");
    if (!find.Bind(1, board).Bind(2, player).Step())
        return std::nullopt;
    return find.Int(0);
}

std::vector<RankRow> SqliteBoardStore::Range(const std::string& board, int64_t from, int n) {
    std::lock_guard lock(mutex_);
    // The order is the one RankOf counts by, so both give a player the same rank. Ranks start at
    // 1: from 11 with n 10 skips ten rows and returns ranks 11 to 20.
    Statement rows(db_,
                   "SELECT b.player, CASE p.name_hidden WHEN 0 THEN p.name ELSE '' END, "
                   "b.score, b.round FROM best b JOIN players p ON p.id = b.player "
                   "WHERE b.board = ? ORDER BY b.score DESC, b.round LIMIT ? OFFSET ?");
    rows.Bind(1, board).Bind(2, n).Bind(3, from - 1);
    std::vector<RankRow> out;
    for (int64_t rank = from; rows.Step(); ++rank)
        out.push_back(
            {rank, rows.Text(0), rows.Text(1), static_cast<int>(rows.Int(2)), rows.Int(3)});
    return out;
}

std::optional<RoundRow> SqliteBoardStore::FindRound(int64_t id) {
    std::lock_guard lock(mutex_);
    // A hidden round is reported as not found. The columns are selected in the order RoundRow is
    // filled below.
    Statement find(db_,
                   "SELECT player, mode, board, seed, score, steps, digest, events, submitted, "
                   "inputs FROM rounds WHERE id = ? AND hidden = 0");
    if (!find.Bind(1, id).Step())
        return std::nullopt;
    return RoundRow{id,
                    find.Text(0),
                    static_cast<int>(find.Int(1)),
                    find.Text(2),
                    static_cast<uint64_t>(find.Int(3)),
                    static_cast<int>(find.Int(4)),
                    static_cast<int>(find.Int(5)),
                    find.Text(6),
                    find.Text(7),
                    find.Int(8),
                    find.OptionalText(9)};
}

bool SqliteBoardStore::HideName(const std::string& player) {
    std::lock_guard lock(mutex_);
    Statement hide(db_, "UPDATE players SET name_hidden = 1 WHERE id = ?");
    hide.Bind(1, player).Step();
    return sqlite3_changes(db_) > 0;
}

bool SqliteBoardStore::HideRound(int64_t id) {
    std::lock_guard lock(mutex_);
    Exec("BEGIN IMMEDIATE");
    try {
        Statement find(db_, "SELECT board, player FROM rounds WHERE id = ? AND hidden = 0");
        // An unknown or already hidden round changes nothing; the commit only closes the
        // transaction.
        if (!find.Bind(1, id).Step()) {
            Exec("COMMIT");
            return false;
        }
        const std::string board = find.Text(0), player = find.Text(1);
        Statement hide(db_, "UPDATE rounds SET hidden = 1 WHERE id = ?");
        hide.Bind(1, id).Step();
        // The player's best on the board is now their best round left.
        Statement drop(db_, "DELETE FROM best WHERE board = ? AND player = ?");
        drop.Bind(1, board).Bind(2, player).Step();
        // Picks the highest visible score, and the earlier round when equal: of 700 from id 4, 700
        // from id 9 and 500, id 4 wins. With no round left nothing is inserted, and the player
        // drops out of the ranking.
        Statement rebest(db_,
                         "INSERT INTO best SELECT board, player, score, id FROM rounds "
                         "WHERE board = ? AND player = ? AND hidden = 0 "
                         "ORDER BY score DESC, id LIMIT 1");
        rebest.Bind(1, board).Bind(2, player).Step();
        Exec("COMMIT");
        return true;
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace board
