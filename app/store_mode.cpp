#include "app/store_mode.h"

#include <iostream>

#include "app/app_paths.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/store_command.h"

namespace tumblorax {

int RunStoreMode(const Options& options) {
    const auto directory = DataDirectory(options);
    if (directory.empty())
        return 1;
    auto store = engine::SqliteStore::Open(directory);
    return engine::RunStoreCommand(*store, options.storeArgs, std::cout, std::cerr);
}

}  // namespace tumblorax
