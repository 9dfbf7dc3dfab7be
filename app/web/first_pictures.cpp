// Prints the picture files the game's first frame draws, one a line, relative to the assets
// folder: scripts/web writes them into the page's head, which fetches them while the code
// still loads. Usage: tumblorax_first_pictures ASSETS_DIR LANGUAGE
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "app/platform.h"
#include "app/running_game.h"
#include "engine/assets/assets.h"
#include "engine/store/memory_store.h"
#include "game/localization/DeviceLanguage.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tumblorax_first_pictures ASSETS_DIR LANGUAGE\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root = fs::canonical(argv[1]);
    tumblorax::Platform platform;
    platform.assets = std::make_unique<engine::Assets>(root);
    platform.store = std::make_unique<engine::MemoryStore>();
    tumblorax::MakeHeadlessPlatform(argv[2], platform);
    SetDeviceLanguageOverride(argv[2]);
    tumblorax::RunningGame running(platform, 1);
    running.App().RunFrame();

    std::set<std::string> printed;
    for (const auto& quad : running.App().LastDrawList().quads) {
        if (!quad.sprite || quad.sprite->filePath.empty())
            continue;
        const std::string file =
            fs::canonical(quad.sprite->filePath).lexically_relative(root).generic_string();
        if (printed.insert(file).second)
            std::cout << file << "\n";
    }
    return 0;
}
