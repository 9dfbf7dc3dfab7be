#include "tests/server/board_backends.h"

#include <filesystem>

#include "server/SqliteBoardStore.h"
#include "tests/support/temp_path.h"

namespace board_testing {
namespace {

class SqliteBackend : public Backend {
  public:
    SqliteBackend() : dir_("board") { std::filesystem::create_directories(dir_.Path()); }
    std::vector<std::string> ServiceArgs() const override {
        return {"--data-dir", dir_.Path().string(), "--steps-slack", "5"};
    }
    std::string TicketKey() const override {
        return board::SqliteBoardStore(dir_.Path()).TicketKey();
    }

  private:
    testing_support::TempPath dir_;
};

}  // namespace

std::unique_ptr<Backend> MakeBackend(BackendKind kind) {
    if (kind == BackendKind::Sqlite)
        return std::make_unique<SqliteBackend>();
    return nullptr;
}

}  // namespace board_testing
