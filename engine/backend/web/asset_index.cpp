/*
 * Unpacks a JSON index of small files into a directory tree, and turns a path in that tree back
 * into a page-relative address. MountAssetIndex parses the text, then runs one shared loop over
 * four sections, each with its own writer. A bad entry is skipped and remembered rather than
 * ending the load. AssetUrl relies on the finished tree, because it follows the links laid out
 * there.
 */
#include "engine/backend/web/asset_index.h"

#include <array>
#include <system_error>

#include "engine/assets/json_document.h"
#include "engine/base/file_bytes.h"
#include "engine/base/log.h"

namespace engine::web {
namespace fs = std::filesystem;
namespace {

// Collects six bits per character and emits a byte once eight are waiting: "TWFu" gives 19, 22, 5,
// 46 and so "Man". Bits left over at the end are dropped, so "TQ==" yields just "M".
std::string DecodeBase64(std::string_view text) {
    std::array<int, 256> digit{};
    digit.fill(-1);
    const std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < alphabet.size(); ++i)
        digit[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    std::string out;
    int bits = 0, value = 0;
    for (const char c : text) {
        const int d = digit[static_cast<unsigned char>(c)];
        if (d < 0)
            continue;  // padding
        value = (value << 6) | d;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// Only plain relative paths inside the root are laid out.
std::optional<fs::path> Inside(const fs::path& root, std::string_view relative) {
    const fs::path path{std::string(relative)};
    if (path.empty() || path.is_absolute())
        return std::nullopt;
    // Compares whole components, so "a/../b" is refused while a name such as "a..b" passes.
    for (const auto& part : path) {
        if (part == "..")
            return std::nullopt;
    }
    return root / path;
}

bool WriteFile(const fs::path& file, std::string_view bytes) {
    std::error_code ec;
    // The error code only keeps this call from throwing; the result comes from WriteFileBytes.
    fs::create_directories(file.parent_path(), ec);
    return WriteFileBytes(file, bytes);
}

}  // namespace

bool MountAssetIndex(std::string_view indexText, const fs::path& root) {
    const auto document = json::JsonDocument::Parse(indexText, "asset-index.json");
    if (!document)
        return false;
    const json::JsonValue index = document->Root();
    int written = 0;
    bool sound = true;
    // Each section is a list of [path, contents] pairs.
    const auto section = [&](const char* name, auto&& write) {
        const auto list = index.Member(name);
        if (!list)
            return;
        if (!list->IsArray()) {
            sound = false;
            return;
        }
        for (size_t i = 0; i < list->Size(); ++i) {
            const json::JsonValue entry = list->At(i);
            const auto path = entry.Size() == 2 ? entry.At(0).AsString() : std::nullopt;
            const auto contents = entry.Size() == 2 ? entry.At(1).AsString() : std::nullopt;
            const auto file = path ? Inside(root, *path) : std::nullopt;
            // Checked left to right, so write runs only with an accepted path and string contents.
            if (!file || !contents || !write(*file, *contents)) {
                sound = false;
                continue;
            }
            ++written;
        }
    };
    section("texts",
            [](const fs::path& file, std::string_view text) { return WriteFile(file, text); });
    section("heads", [](const fs::path& file, std::string_view base64) {
        return WriteFile(file, DecodeBase64(base64));
    });
    section("clips", [](const fs::path& file, std::string_view) { return WriteFile(file, {}); });
    // The target is passed on as written, so a relative one resolves from the link's own folder:
    // UI/day to DAY means UI/DAY.
    section("links", [](const fs::path& link, std::string_view target) {
        std::error_code ec;
        fs::create_directories(link.parent_path(), ec);
        fs::create_directory_symlink(fs::path(std::string(target)), link, ec);
        return !ec;
    });
    if (!sound)
        log::Error("asset-index.json: some entries are malformed and were skipped");
    // One entry laid out is enough for success, even when others were skipped; an index with no
    // entries returns false.
    return written > 0;
}

std::string AssetUrl(const fs::path& file, const fs::path& root) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(file, ec);
    // ec still holds the file's outcome when it is tested, as the object is evaluated before the
    // argument that reuses ec. Both paths are made canonical so that they share a prefix.
    const fs::path relative = (ec ? file : real).lexically_relative(fs::weakly_canonical(root, ec));
    return relative.generic_string();
}

}  // namespace engine::web
