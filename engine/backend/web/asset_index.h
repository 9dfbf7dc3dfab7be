#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::web {

// The browser build has no asset files on a disk: the page serves them, and the game reads
// what it needs before its first frame from one small index (asset-index.json, written by
// scripts/web):
//   {"texts": [["Json/Level.json", "<the whole text>"], ...],
//    "heads": [["UI/DAY/2.png", "<base64 of the PNG up to its first image data chunk>"], ...],
//    "clips": [["Sounds/coin.wav", ""], ...],
//    "links": [["UI/day", "DAY"], ...]}
// Mounting it lays these out under `root` in the in-memory file system, so engine::Assets
// finds, sizes and falls back exactly as on the desktop (a clip is an empty file that marks
// it as packaged). Pixels and sounds are fetched by the
// browser only when first drawn or played (AssetUrl). False, with a logged error, for a broken
// index.
bool MountAssetIndex(std::string_view indexText, const std::filesystem::path& root);

// The page-relative address of an asset file under `root` ("UI/DAY/2.png"); links are
// followed, so a lower-case fallback folder fetches its real folder's files.
std::string AssetUrl(const std::filesystem::path& file, const std::filesystem::path& root);

}  // namespace engine::web
