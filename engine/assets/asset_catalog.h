#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/png_header.h"

namespace engine {

// The packaged files listed in memory, for a build with no asset folder on a disk (the browser
// build gets the list from the page): each table's whole text, each picture's size, the sound
// clips' names and the folder links. It is read in place from one index text of lines:
//   tumblorax asset index 1
//   text <TAB> <bytes> <TAB> Json/Level.json      then the text itself and a line break
//   picture <TAB> <width> <TAB> <height> <TAB> UI/DAY/2.png
//   clip <TAB> Sounds/coin.wav
//   link <TAB> UI/day <TAB> DAY                    (a folder that is another one of its folder)
class AssetCatalog {
  public:
    enum class Kind { Text, Picture, Clip };
    struct Entry {
        Kind kind = Kind::Text;
        std::string_view path;  // as listed: "UI/DAY/2.png"
        std::string_view text;  // of a text
        PngSize size;           // of a picture
    };

    // None, with a logged error, for a text that is no index or lists nothing; malformed
    // entries are skipped with an error.
    static std::optional<AssetCatalog> Read(std::string index);

    // The entry at a relative path ("UI/DAY/2.png"), else one whose path differs only in
    // letter case, else one reached through a folder link; null when there is none.
    const Entry* Find(std::string_view path) const;

  private:
    AssetCatalog() = default;
    const Entry* FindDirect(const std::string& path) const;

    std::unique_ptr<const std::string> index_;  // the entries' views point into it
    std::unordered_map<std::string_view, Entry> entries_;
    std::unordered_map<std::string, const Entry*> folded_;  // by lower-case path
    // Lower-case "UI/day/" and the folder it is, "UI/DAY/".
    std::vector<std::pair<std::string, std::string>> links_;
};

}  // namespace engine
