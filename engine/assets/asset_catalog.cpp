/*
 * Parses one index text into a lookup table and answers path queries against it. Read walks the
 * text line by line, storing entries whose paths and texts are views into the kept string, then
 * builds a lower-case lookup over the finished entries. Find tries a path as given, then ignoring
 * letter case, and only then swaps a linked folder's prefix and tries again. Malformed lines are
 * skipped, but a text whose length does not fit ends the parse.
 */
#include "engine/assets/asset_catalog.h"

#include <algorithm>
#include <charconv>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr std::string_view kHeading = "tumblorax asset index 1\n";

// Lowers ASCII letters only and keeps the length, so an offset found in the folded path also fits
// the original; Find relies on this.
std::string Folded(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// A relative path that stays inside the assets: no empty, "." or ".." parts, no leading '/'.
bool PlainPath(std::string_view path) {
    if (path.empty())
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        // With no further slash the part runs to the end. A trailing slash leaves start equal to
        // the size, so "UI/" still yields an empty last part and is refused.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The digits must fill the whole field: "12x", an empty field, a negative number and one too
    // large for int all give none.
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// Splits a line at its tabs.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string_view::npos;
         tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    // The rest after the last tab is added even when empty, so Read can take the first and last
    // field unchecked.
    fields.push_back(line.substr(start));
    return fields;
}

}  // namespace

std::optional<AssetCatalog> AssetCatalog::Read(std::string index) {
    AssetCatalog catalog;
    // On the heap, the string keeps its address when the catalog is moved, so the views into it
    // stay valid.
    catalog.index_ = std::make_unique<const std::string>(std::move(index));
    const std::string_view text = *catalog.index_;
    if (!text.starts_with(kHeading)) {
        log::Error("Asset index: not an asset index of this game");
        return std::nullopt;
    }
    bool sound = true;
    size_t at = kHeading.size();
    while (at < text.size()) {
        const size_t lineEnd = std::min(text.find('\n', at), text.size());
        const std::vector<std::string_view> fields = Fields(text.substr(at, lineEnd - at));
        at = lineEnd + 1;
        const std::string_view kind = fields[0];
        const std::string_view path = fields.back();
        Entry entry{Kind::Text, path, {}, {}};
        bool listed = fields.size() >= 2 && PlainPath(path);
        if (kind == "text" && fields.size() == 3) {
            // The text, then the line break that ends it.
            const auto bytes = Number(fields[1]);
            const size_t end = lineEnd + 1 + static_cast<size_t>(bytes.value_or(0));
            if (!bytes || end >= text.size() || text[end] != '\n') {
                sound = false;
                break;  // the rest cannot be told from the text
            }
            entry.text = text.substr(lineEnd + 1, *bytes);
            // Step past the text even when its path is refused below, so its content is not read
            // as index lines.
            at = end + 1;
        } else if (kind == "picture" && fields.size() == 4) {
            const auto width = Number(fields[1]);
            const auto height = Number(fields[2]);
            listed = listed && width > 0 && height > 0;
            entry.kind = Kind::Picture;
            entry.size = {width.value_or(0), height.value_or(0)};
        } else if (kind == "clip" && fields.size() == 2) {
            entry.kind = Kind::Clip;
        } else if (kind == "link" && fields.size() == 3 && listed && PlainPath(fields[1])) {
            const std::string_view link = fields[1];
            const size_t slash = link.rfind('/');
            const std::string parent(slash == std::string_view::npos ? ""
                                                                     : link.substr(0, slash + 1));
            // For "UI/day" and "DAY" this stores "ui/day/" and "UI/DAY/"; the closing slash keeps
            // "UI/days" from matching.
            catalog.links_.emplace_back(Folded(link) + "/", parent + std::string(path) + "/");
            continue;
        } else {
            listed = false;
        }
        if (!listed) {
            sound = false;
            continue;
        }
        catalog.entries_[path] = entry;
    }
    if (!sound)
        log::Error("Asset index: some entries are malformed and were skipped");
    if (catalog.entries_.empty()) {
        log::Error("Asset index: it lists no assets");
        return std::nullopt;
    }
    // Done after the loop, when entries_ no longer changes, since folded_ holds pointers into it;
    // moving the catalog out keeps them valid. Of paths that differ only in case, the first one
    // visited stays.
    for (const auto& [path, entry] : catalog.entries_)
        catalog.folded_.emplace(Folded(path), &entry);
    return catalog;
}

const AssetCatalog::Entry* AssetCatalog::FindDirect(const std::string& path) const {
    if (const auto it = entries_.find(path); it != entries_.end())
        return &it->second;
    const auto folded = folded_.find(Folded(path));
    return folded != folded_.end() ? folded->second : nullptr;
}

const AssetCatalog::Entry* AssetCatalog::Find(std::string_view path) const {
    std::string current(path);
    // Each link is followed at most once, so links that name each other end.
    for (size_t hops = 0; hops <= links_.size(); ++hops) {
        if (const Entry* entry = FindDirect(current))
            return entry;
        const std::string folded = Folded(current);
        const auto link = std::find_if(links_.begin(), links_.end(),
                                       [&](const auto& l) { return folded.starts_with(l.first); });
        if (link == links_.end())
            return nullptr;
        // "UI/day/2.png" becomes "UI/DAY/2.png" and goes round again, so a link may lead into
        // another.
        current = link->second + current.substr(link->first.size());
    }
    return nullptr;
}

}  // namespace engine
