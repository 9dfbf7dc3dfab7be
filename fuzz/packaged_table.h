#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/assets.h"

// A packaged assets folder of its own for the table loaders: each input is written as the
// table file "Json/<name>.json" and read back through the game's loaders. The folder lives in
// memory-backed /dev/shm when there is one, and is removed at exit.
class PackagedTable {
  public:
    PackagedTable();
    ~PackagedTable();
    PackagedTable(const PackagedTable&) = delete;
    PackagedTable& operator=(const PackagedTable&) = delete;

    void Write(std::string_view name, std::string_view text);
    engine::Assets& GetAssets() { return assets_; }

  private:
    std::filesystem::path root_;
    engine::Assets assets_;
};
