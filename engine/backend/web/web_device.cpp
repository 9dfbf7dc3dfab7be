/*
 * Carries the game's device requests to the page's tx_ functions, converting strings and flags on
 * the way. Screen reader input runs the other way: the page's press and focus ids are stored by
 * the header's two setters until the Take methods collect them. Share has the longest path, from
 * the file's bytes through a fingerprint lookup to either a share sheet or a toast.
 */
#include "engine/backend/web/web_device.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/app/context.h"
#include "engine/backend/web/file_fingerprint.h"
#include "engine/backend/web/web_js.h"
#include "engine/base/file_bytes.h"
#include "engine/base/log.h"
#include "engine/device/toast.h"

namespace engine::web {
WebDevice::WebDevice(std::string packageIdentifier, std::string languageOverride, Vec2 canvasSize)
    : packageIdentifier_(std::move(packageIdentifier)),
      languageOverride_(std::move(languageOverride)),
      canvasSize_(canvasSize) {}

std::string WebDevice::SystemLanguage() const {
    if (!languageOverride_.empty())
        return languageOverride_;
    char* language = tx_browser_language();
    std::string result(language);
    std::free(language);
    return result;
}

// The page tells only online from offline, so a mobile connection also reports as the local
// network.
NetworkReachability WebDevice::Reachability() const {
    return tx_online() ? NetworkReachability::ReachableViaLocalAreaNetwork
                       : NetworkReachability::NotReachable;
}

bool WebDevice::OpenUrl(std::string_view url) {
    // A string_view need not end in a null character, so the address is copied into a string
    // before the C call.
    tx_open_url(std::string(url).c_str());
    return true;
}

void WebDevice::ShowScreenOutline(const std::string& outline) {
    tx_reader_outline(outline.c_str());
}

void WebDevice::Announce(const std::string& text) {
    tx_reader_announce(text.c_str());
}

uint64_t WebDevice::TakeOutlinePress() {
    // Reading resets the field to 0, which means no press, so one press is acted on once. A second
    // press arriving before the take replaces the first.
    return std::exchange(readerPress_, 0);
}

uint64_t WebDevice::TakeOutlineFocus() {
    return std::exchange(readerFocus_, 0);
}

bool WebDevice::CopyText(const std::string& text) {
    return tx_clipboard_write(text.c_str()) != 0;
}

bool WebDevice::Vibrate(int milliseconds) {
    return tx_vibrate(milliseconds) != 0;
}

std::string WebDevice::PageAddress() const {
    char* address = tx_page_address();
    std::string text = address != nullptr ? address : "";
    std::free(address);
    return text;
}

// Runs inside the tap's event (the backend steps the frame of an activating gesture in its
// handler), so the share sheet may open.
void WebDevice::Share(std::string_view text, std::string_view filePath, std::string_view mimeType,
                      std::string_view confirmation) {
    const std::string path(filePath);
    // The browser's own PNG of the capture when it has it, else the file as written.
    std::string bytes = path.empty() ? "" : ReadFileBytes(path).value_or("");
    // For a capture the file holds just the picture's name, as SavePng wrote it, so this gives the
    // same fingerprint that was bound to the browser's PNG.
    const std::string fingerprint = bytes.empty() ? "" : FileFingerprint(bytes);
    // The page already has the picture, so an empty buffer goes over. The fingerprint has to be
    // computed before this clears the bytes.
    if (tx_has_blob(fingerprint.c_str()))
        bytes.clear();
    const std::string name = path.empty() ? "" : std::filesystem::path(path).filename().string();
    const bool sheet =
        tx_share(std::string(text).c_str(), fingerprint.c_str(), std::string(mimeType).c_str(),
                 name.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<int>(bytes.size())) != 0;
    if (sheet || confirmation.empty())
        return;
    log::Info(path.empty() ? "Shared text is on the clipboard"
                           : "Shared text is on the clipboard; the picture was downloaded");
    // The sharing call is over by now; a scene is needed only to show the toast.
    if (!HasCurrent() || Current().scene == nullptr) {
        log::Warn("Share confirmation not shown: no scene is running");
        return;
    }
    Toast::Show(*Current().scene, std::string(confirmation), canvasSize_);
}

}  // namespace engine::web
