/*
 * Runs the engine's store command on the chosen data directory and returns its result, or 1
 * without a directory.
 */
#include "app/store_mode.h"

#include <iostream>

#include "app/app_paths.h"
#include "engine/store/store_command.h"

namespace tumblorax {

int RunStoreMode(const Options& options) {
    const auto directory = DataDirectory(options);
    if (directory.empty())
        return 1;
    return engine::RunStoreCommandIn(directory, options.storeArgs, std::cout, std::cerr);
}

}  // namespace tumblorax
