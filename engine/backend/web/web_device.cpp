#include "engine/backend/web/web_device.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/app/context.h"
#include "engine/backend/web/web_js.h"
#include "engine/base/log.h"
#include "engine/device/toast.h"

namespace engine::web {
namespace {

std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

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

NetworkReachability WebDevice::Reachability() const {
    return tx_online() ? NetworkReachability::ReachableViaLocalAreaNetwork
                       : NetworkReachability::NotReachable;
}

bool WebDevice::OpenUrl(std::string_view url) {
    tx_open_url(std::string(url).c_str());
    return true;
}

void WebDevice::SetClipboardText(std::string_view text) {
    tx_clipboard_write(std::string(text).c_str());
}

// Runs inside the tap's event (the backend steps the frame of an activating gesture in its
// handler), so the share sheet may open.
void WebDevice::Share(std::string_view text, std::string_view filePath, std::string_view mimeType,
                      std::string_view confirmation) {
    const std::string path(filePath);
    std::vector<unsigned char> bytes;
    if (!path.empty() && !tx_has_blob(path.c_str()))
        bytes = ReadBytes(path);
    const std::string name = path.empty() ? "" : std::filesystem::path(path).filename().string();
    const bool sheet =
        tx_share(std::string(text).c_str(), path.c_str(), std::string(mimeType).c_str(),
                 name.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0;
    if (sheet || confirmation.empty())
        return;
    log::Info(path.empty() ? "Shared text is on the clipboard"
                           : "Shared text is on the clipboard; the picture was downloaded");
    if (!HasCurrent() || Current().scene == nullptr) {
        log::Warn("Share confirmation not shown: no scene is running");
        return;
    }
    Toast::Show(*Current().scene, std::string(confirmation), canvasSize_);
}

}  // namespace engine::web
