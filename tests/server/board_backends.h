#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_path.h"

namespace board_testing {

enum class BackendKind { Sqlite, PostgresRedis };

inline const char* BackendName(BackendKind kind) {
    return kind == BackendKind::Sqlite ? "Sqlite" : "PostgresRedis";
}

// Where a test's board keeps its data: a fresh SQLite folder, or a PostgreSQL and a Redis
// server of the test's own on loopback ports, gone with it.
class Backend {
  public:
    virtual ~Backend() = default;
    // The service's arguments for this store (no listen address).
    virtual std::vector<std::string> ServiceArgs() const = 0;
    // The key the service signs tickets with (made by its first start).
    virtual std::string TicketKey() const = 0;
};

// Null when the kind's servers are not installed here (a failure when they are but do not
// start).
std::unique_ptr<Backend> MakeBackend(BackendKind kind);

// A loopback port that was free a moment ago.
int FreePort();

// A child process, ended with SIGTERM when this goes.
class ChildProcess {
  public:
    explicit ChildProcess(std::vector<std::string> args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

  private:
    pid_t pid_ = -1;
};

// A PostgreSQL and a Redis server of the test's own (tests/server/scaled_servers.sh), which a
// fault test may stop and start again on the same ports, and verifying workers on them.
class ScaledServers {
  public:
    ScaledServers();
    ~ScaledServers();
    // PostgreSQL 15 and Redis are installed here.
    bool Installed() const { return installed_; }
    bool Ready() const { return ready_; }
    std::string PostgresUrl() const;
    std::string RedisUrl() const;
    // --postgres URL --redis URL
    std::vector<std::string> StoreArgs() const;
    void StartWorkers(int count);
    // Stopped as a crash would stop them (Redis loses every rank: it keeps nothing on disk).
    void StopPostgres();
    bool StartPostgres();
    void StopRedis();
    bool StartRedis();

  private:
    testing_support::TempPath dir_;
    std::string script_;
    int pgPort_ = 0;
    int redisPort_ = 0;
    bool installed_ = false;
    bool ready_ = false;
    std::vector<std::unique_ptr<ChildProcess>> workers_;
};

}  // namespace board_testing
