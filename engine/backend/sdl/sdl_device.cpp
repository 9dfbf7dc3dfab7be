/*
 * Answers questions about the desktop and hands text and addresses over to it, mostly through SDL.
 * Web addresses from OpenUrl and shared files from Share both end in OpenWithSystem; the http and
 * https filter sits in OpenUrl alone, since Share builds its own file address with FileUrl. A
 * failed open or copy is logged with SDL's error text, and as Share returns nothing, the log is
 * where its failures show.
 */
#include "engine/backend/sdl/sdl_device.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"

namespace engine {
namespace {

// Percent-encodes a file path for a file:// address.
std::string FileUrl(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // Bytes are taken as unsigned because isalnum is undefined for negative values and c >> 4 must
    // stay within 0 to 15 to index kHex. A space (0x20) becomes %20, and a two-byte UTF-8 letter
    // becomes two escapes.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url.push_back(static_cast<char>(c));
        } else {
            url += {'%', kHex[c >> 4], kHex[c & 0xF]};
        }
    }
    return url;
}

bool OpenWithSystem(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::Error("Cannot open '" + url + "': " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

std::string LanguageTagFromLocale(std::string_view language, std::string_view country) {
    std::string tag(language);
    // Lowering comes before the "zh" test, so "ZH" matches too; the country keeps its case.
    for (char& c : tag)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tag == "zh") {
        if (country.empty())
            return tag;
        const bool traditional = country == "TW" || country == "HK" || country == "MO";
        return traditional ? "zh-Hant" : "zh-Hans";
    }
    if (!country.empty())
        tag += "-" + std::string(country);
    return tag;
}

std::string SdlDevice::SystemLanguage() const {
    if (!options_.languageOverride.empty())
        return options_.languageOverride;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string tag = "en";
    // SDL ends the list with an entry whose language is null, so this also catches an empty list;
    // "en" then stands.
    if (locales && locales[0].language) {
        tag = LanguageTagFromLocale(locales[0].language,
                                    locales[0].country ? locales[0].country : "");
    }
    // The list and its strings are one allocation, so the tag must be copied out before this.
    SDL_free(locales);
    return tag;
}

// Linux tells through sysfs whether any network interface besides loopback is up; elsewhere a
// desktop is taken to be online.
NetworkReachability SdlDevice::Reachability() const {
    // With an error code, a missing directory gives false instead of throwing.
    std::error_code ec;
    const std::filesystem::path interfaces = "/sys/class/net";
    if (!std::filesystem::is_directory(interfaces, ec)) {
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    for (const auto& entry : std::filesystem::directory_iterator(interfaces, ec)) {
        if (entry.path().filename() == "lo")
            continue;
        std::ifstream state(entry.path() / "operstate");
        std::string value;
        // A state file that is empty or cannot be opened fails the read, and the loop goes on to
        // the next interface.
        if (state >> value && value == "up") {
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        }
    }
    return NetworkReachability::NotReachable;
}

std::string SdlDevice::PlatformName() const {
    return SDL_GetPlatform();
}

bool SdlDevice::OpenUrl(std::string_view url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        log::Error("Not opening '" + std::string(url) + "': only http and https addresses are");
        return false;
    }
    return OpenWithSystem(std::string(url));
}

bool SdlDevice::CopyText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        log::Error(std::string("Cannot set the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlDevice::Share(std::string_view text, std::string_view filePath, std::string_view mimeType,
                      std::string_view /*confirmation*/) {
    log::Info("Sharing " + std::string(mimeType) + " '" + std::string(filePath) +
              "': text is on the clipboard");
    // The result is ignored, so the file is still opened when the copy fails.
    CopyText(std::string(text));
    if (!filePath.empty())
        OpenWithSystem(FileUrl(filePath));
}

}  // namespace engine
