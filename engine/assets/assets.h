#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/asset_catalog.h"
#include "engine/assets/sprite.h"

namespace engine {

// How many resources of each kind were asked for, found or not (tests check that a lookup
// really goes to the packaged files, or that it does not).
struct AssetLoadCounts {
    int sprites = 0;
    int texts = 0;
    int clips = 0;
};

// The packaged resources under one assets root, addressed by resource path without extension:
//   sprites  "UI/DAY/2"         -> <root>/UI/DAY/2.png
//   texts    "Json/Level"       -> <root>/Json/Level.json
//   clips    "Sounds/merge_3"   -> <root>/Sounds/merge_3.wav
// A path that names no file of its kind is "not found" and yields no result; so does a path
// that is absolute or climbs out of the root with "..". When the exact path is missing, a
// match that differs only in letter case is used ("UI/day/x" finds UI/DAY/x.png).
// The resources are files under a folder (only sprites in use are kept: other calls look at
// the files again), or the entries of a catalog held in memory, whose file paths are the catalog's
// relative ones ("UI/DAY/2.png") and whose Root() is empty.
class Assets {
  public:
    explicit Assets(std::filesystem::path root);
    explicit Assets(AssetCatalog catalog);

    const std::filesystem::path& Root() const { return root_; }

    // The sprite with its size read from the PNG header (pixels are decoded by the renderer).
    // Null when there is no such PNG file, including a file that exists but is no PNG. While a
    // sprite of the path is in use, the same one is returned without looking again.
    std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    // The whole text of the resource, or none.
    std::optional<std::string> LoadText(std::string_view path);
    // The file of the sound clip when it exists, else none.
    std::optional<std::string> ClipPath(std::string_view path);

    const AssetLoadCounts& LoadCounts() const { return counts_; }

  private:
    std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                 std::string_view extension) const;
    std::shared_ptr<const Sprite> FindSprite(std::string_view path) const;
    const AssetCatalog::Entry* Listed(std::string_view path, std::string_view extension,
                                      AssetCatalog::Kind kind) const;

    std::filesystem::path root_;
    std::optional<AssetCatalog> catalog_;
    std::unordered_map<std::string, std::weak_ptr<const Sprite>> sprites_;  // by resource path
    AssetLoadCounts counts_;
};

// Where the packaged assets are: `explicitRoot` when not empty, else the directory named by the
// TUMBLORAX_ASSETS environment variable, else an "assets" folder beside the executable or one
// level above it. Returns the first of these that is a directory; logs an error listing every
// place it tried when none is.
std::optional<std::filesystem::path> FindAssetsRoot(const std::filesystem::path& explicitRoot = {});

}  // namespace engine
