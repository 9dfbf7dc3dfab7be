/*
 * Combines the game's folder name with the --data-dir option in one lookup.
 */
#include "app/app_paths.h"

#include "engine/store/data_dir.h"

namespace tumblorax {

std::filesystem::path DataDirectory(const Options& options) {
    return engine::UserDataDirectory(kAppFolderName, options.dataDir);
}

}  // namespace tumblorax
