/*
 * Turns resource paths without extension into sprites, JSON text and clip paths, from either a
 * folder on disk or an in-memory catalog. The load methods add the extension and ask Listed when a
 * catalog is set, Resolve otherwise; both first pass the path through SplitResourcePath, which
 * refuses absolute paths and "..". Sprites are shared through a cache that does not keep them
 * alive. FindAssetsRoot stands apart and picks a folder that can serve as the root.
 */
#include "engine/assets/assets.h"

#include <cstdlib>
#include <vector>

#include "engine/assets/png_header.h"
#include "engine/base/file_bytes.h"
#include "engine/base/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The entry of `dir` named `name`, or one whose name differs only in letter case.
std::optional<fs::path> FindEntry(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    fs::path exact = dir / name;
    // The exact name wins; the scan below matters on file systems that tell upper from lower case.
    // With the error code, a missing or unreadable folder gives no match instead of throwing.
    if (fs::exists(exact, ec))
        return exact;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (EqualsIgnoringCase(it->path().filename().string(), name))
            return it->path();
    }
    return std::nullopt;
}

// The components of a resource path, or none when it is empty, absolute or contains "..".
std::optional<std::vector<std::string>> SplitResourcePath(std::string_view path) {
    // A null character would cut the path short once it reaches the system as a C string.
    if (path.empty() || path.find('\0') != std::string_view::npos)
        return std::nullopt;
    const fs::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
        return std::nullopt;
    std::vector<std::string> parts;
    for (const auto& part : p) {
        const std::string s = part.string();
        if (s == "..")
            return std::nullopt;
        // "./UI/DAY/" comes out as UI and DAY: the dot and the empty part after the closing slash
        // are dropped.
        if (s.empty() || s == ".")
            continue;
        parts.push_back(s);
    }
    // A path such as "." ends here, so callers may use back() on the result.
    if (parts.empty())
        return std::nullopt;
    return parts;
}

}  // namespace

Assets::Assets(fs::path root) : root_(std::move(root)) {}
Assets::Assets(AssetCatalog catalog) : catalog_(std::move(catalog)) {}

const AssetCatalog::Entry* Assets::Listed(std::string_view path, std::string_view extension,
                                          AssetCatalog::Kind kind) const {
    const auto parts = SplitResourcePath(path);
    if (!parts)
        return nullptr;
    // Joining the cleaned parts gives the form the catalog lists: "./UI/DAY/2" with ".png" is
    // looked up as "UI/DAY/2.png".
    std::string relative;
    for (const auto& part : *parts)
        relative += (relative.empty() ? "" : "/") + part;
    relative += extension;
    const AssetCatalog::Entry* entry = catalog_->Find(relative);
    return entry != nullptr && entry->kind == kind ? entry : nullptr;
}

// Walks down from the root one part at a time, so folders and the file name may all differ in
// letter case. The first match for a part is final: if the rest is not under it, no sibling is
// tried.
std::optional<fs::path> Assets::Resolve(std::string_view path, std::string_view extension) const {
    auto parts = SplitResourcePath(path);
    if (!parts)
        return std::nullopt;
    parts->back() += extension;
    fs::path current = root_;
    for (const auto& part : *parts) {
        auto next = FindEntry(current, part);
        if (!next)
            return std::nullopt;
        current = std::move(*next);
    }
    std::error_code ec;
    if (!fs::is_regular_file(current, ec))
        return std::nullopt;
    return current;
}

// The count goes up on each request, cached or not. The cache key is the path as passed, so two
// spellings of one path give separate sprites.
std::shared_ptr<const Sprite> Assets::LoadSprite(std::string_view path) {
    ++counts_.sprites;
    const auto known = sprites_.try_emplace(std::string(path)).first;
    if (auto alive = known->second.lock())
        return alive;
    auto sprite = FindSprite(path);
    // A failed search stores null, so the next request looks again; a sprite found is reused only
    // while someone still holds it.
    known->second = sprite;
    return sprite;
}

std::shared_ptr<const Sprite> Assets::FindSprite(std::string_view path) const {
    if (catalog_) {
        const auto* entry = Listed(path, ".png", AssetCatalog::Kind::Picture);
        if (entry == nullptr)
            return nullptr;
        return std::make_shared<Sprite>(Sprite{std::string(path),
                                               std::string(entry->path),
                                               entry->size.width,
                                               entry->size.height,
                                               {}});
    }
    const auto file = Resolve(path, ".png");
    if (!file)
        return nullptr;
    const auto size = ReadPngSize(*file);
    if (!size)
        return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->resourcePath = std::string(path);
    sprite->filePath = file->string();
    sprite->width = size->width;
    sprite->height = size->height;
    return sprite;
}

std::optional<std::string> Assets::LoadText(std::string_view path) {
    ++counts_.texts;
    if (catalog_) {
        const auto* entry = Listed(path, ".json", AssetCatalog::Kind::Text);
        return entry != nullptr ? std::optional<std::string>(entry->text) : std::nullopt;
    }
    const auto file = Resolve(path, ".json");
    if (!file)
        return std::nullopt;
    // A missing file gave none silently above; one that exists but cannot be read is also logged.
    auto text = ReadFileBytes(*file);
    if (!text)
        log::Error("Assets: cannot read " + file->string());
    return text;
}

// Gives the location without opening the clip: the path as listed with a catalog, a file path
// under the root otherwise.
std::optional<std::string> Assets::ClipPath(std::string_view path) {
    ++counts_.clips;
    if (catalog_) {
        const auto* entry = Listed(path, ".wav", AssetCatalog::Kind::Clip);
        return entry != nullptr ? std::optional<std::string>(entry->path) : std::nullopt;
    }
    const auto file = Resolve(path, ".wav");
    if (!file)
        return std::nullopt;
    return file->string();
}

std::optional<fs::path> FindAssetsRoot(const fs::path& explicitRoot) {
    std::vector<fs::path> candidates;
    if (!explicitRoot.empty())
        candidates.push_back(explicitRoot);
    if (const char* env = std::getenv("TUMBLORAX_ASSETS"); env != nullptr && *env != '\0') {
        candidates.emplace_back(env);
    }
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/game/bin/run these are /opt/game/bin/assets, then /opt/game/assets. Where the
        // link cannot be read, neither is added.
        candidates.push_back(exe.parent_path() / "assets");
        candidates.push_back(exe.parent_path().parent_path() / "assets");
    }
    for (const auto& candidate : candidates) {
        if (fs::is_directory(candidate, ec))
            return candidate;
        // Only the folder given by the caller earns a warning, and the search still goes on to the
        // next candidate.
        if (candidate == explicitRoot) {
            log::Warn("Assets: the given assets folder " + candidate.string() + " does not exist");
        }
    }
    std::string tried;
    for (const auto& candidate : candidates)
        tried += " " + candidate.string();
    log::Error("Assets: no assets folder found; tried:" + (tried.empty() ? " nothing" : tried) +
               " (set TUMBLORAX_ASSETS or pass the assets folder)");
    return std::nullopt;
}

}  // namespace engine
