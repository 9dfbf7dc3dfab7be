/*
 * Provides the stores a board test can run on, and the processes behind them. A backend turns its
 * location into arguments for the service and reads the ticket key by opening the same store
 * itself. The PostgreSQL and Redis pair is driven by a shell script: the database directory is set
 * up first, then ports are picked, then the servers start, then the workers that are given their
 * URLs. Teardown goes the other way round.
 */
#include "tests/server/board_backends.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "server/PostgresRedisStore.h"
#include "server/SqliteBoardStore.h"
#include "tests/server/board_process.h"
#include "tests/support/temp_path.h"

namespace board_testing {
namespace {

class SqliteBackend : public Backend {
  public:
    SqliteBackend() : dir_("board") { std::filesystem::create_directories(dir_.Path()); }
    std::vector<std::string> ServiceArgs() const override {
        return {"--data-dir", dir_.Path().string()};
    }
    std::string TicketKey() const override {
        // The store object is a temporary, so this second opening of the folder lasts only for the
        // one call.
        return board::SqliteBoardStore(dir_.Path()).TicketKey();
    }

  private:
    testing_support::TempPath dir_;
};

// Gives the command's exit code, or -1 when it was ended by a signal or could not be run, so
// callers need only compare with 0.
int Run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// The zeroed address asks for port 0, which makes the system pick a free one; getsockname then
// tells which. Returns 0 when either call fails.
int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(s);
    return port;
}

ScaledServers::ScaledServers() : dir_("scaled") {
    std::filesystem::create_directories(dir_.Path());
    script_ = std::string(TUMBLORAX_TESTS_DIR) + "/server/scaled_servers.sh";
    installed_ = std::filesystem::exists("/usr/lib/postgresql/15/bin/initdb") &&
                 std::filesystem::exists("/usr/bin/redis-server");
    // Leaving here keeps ready_ false and both ports 0, while installed_ still tells a machine
    // without the servers from a failed setup.
    if (!installed_ || Run(script_ + " pg-init " + dir_.Path().string()) != 0)
        return;
    // Picked once and kept, so a server stopped and started again is found under the same URL.
    pgPort_ = FreePort();
    redisPort_ = FreePort();
    ready_ = StartPostgres() && StartRedis();
}

ScaledServers::~ScaledServers() {
    // Members are destroyed only after this body, so without the explicit clear the workers would
    // outlive their servers. dir_ is still there when the script stops them.
    workers_.clear();
    Run(script_ + " stop-all " + dir_.Path().string());
}

bool ScaledServers::StartPostgres() {
    return Run(script_ + " pg-start " + dir_.Path().string() + " " + std::to_string(pgPort_)) == 0;
}
void ScaledServers::StopPostgres() {
    Run(script_ + " pg-stop " + dir_.Path().string());
}
bool ScaledServers::StartRedis() {
    return Run(script_ + " redis-start " + dir_.Path().string() + " " +
               std::to_string(redisPort_)) == 0;
}
void ScaledServers::StopRedis() {
    Run(script_ + " redis-stop " + dir_.Path().string());
}

std::string ScaledServers::PostgresUrl() const {
    return "postgresql://board@127.0.0.1:" + std::to_string(pgPort_) + "/postgres";
}
std::string ScaledServers::RedisUrl() const {
    return "redis://127.0.0.1:" + std::to_string(redisPort_);
}

std::vector<std::string> ScaledServers::StoreArgs() const {
    return {"--postgres", PostgresUrl(), "--redis", RedisUrl()};
}

// Adds to the workers already running and returns without waiting for them to be up.
void ScaledServers::StartWorkers(int count) {
    for (int i = 0; i < count; ++i) {
        auto args = StoreArgs();
        args.insert(args.begin(), BoardExecutable());
        args.push_back("--worker");
        args.push_back("--assets");
        args.push_back(TUMBLORAX_BUILD_ASSETS);
        workers_.push_back(std::make_unique<ChildProcess>(args));
    }
}

// `args` is the child's own copy, so the pointers collected from it stay valid up to execv, which
// needs the list to end in a null pointer.
ChildProcess::ChildProcess(std::vector<std::string> args) {
    pid_ = fork();
    if (pid_ == 0) {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit skips the exit handlers and the buffered output
        // that fork copied from the test process.
        _exit(127);
    }
}

ChildProcess::~ChildProcess() {
    // The guard matters after a failed fork: kill with pid -1 would signal every process the user
    // may signal. Waiting afterwards reaps the child and holds the destructor until it has ended.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

namespace {

class PostgresRedisBackend : public Backend {
  public:
    PostgresRedisBackend() {
        if (servers_.Ready())
            servers_.StartWorkers(2);
    }
    bool Installed() const { return servers_.Installed(); }
    bool Ready() const { return servers_.Ready(); }
    std::vector<std::string> ServiceArgs() const override { return servers_.StoreArgs(); }
    std::string TicketKey() const override {
        return board::PostgresRedisStore(servers_.PostgresUrl(), servers_.RedisUrl()).TicketKey();
    }

  private:
    ScaledServers servers_;
};

}  // namespace

std::unique_ptr<Backend> MakeBackend(BackendKind kind) {
    if (kind == BackendKind::Sqlite)
        return std::make_unique<SqliteBackend>();
    auto scaled = std::make_unique<PostgresRedisBackend>();
    if (!scaled->Installed())
        return nullptr;
    // EXPECT_TRUE records the failure without leaving the function, so the caller gets a backend
    // that is not null even then.
    EXPECT_TRUE(scaled->Ready()) << "PostgreSQL or Redis did not start";
    return scaled;
}

}  // namespace board_testing
