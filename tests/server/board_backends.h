#pragma once

#include <memory>
#include <string>
#include <vector>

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

// Null when the kind's servers cannot be started here (PostgreSQL or Redis not installed).
std::unique_ptr<Backend> MakeBackend(BackendKind kind);

}  // namespace board_testing
