#pragma once

#include <string>

#include "engine/device/device.h"

namespace engine {

// The desktop as a device: the language of the OS locale (unless overridden), the platform SDL
// reports, the package identifier the app was built with, addresses opened in the browser and
// text on the clipboard. Needs SDL's video started (an SdlBackend) for the clipboard.
class SdlDevice : public Device {
  public:
    struct Options {
        std::string packageIdentifier;
        // A language tag that replaces the OS locale (the app's --lang option); empty for none.
        std::string languageOverride;
    };
    explicit SdlDevice(Options options) : options_(std::move(options)) {}

    std::string SystemLanguage() const override;
    NetworkReachability Reachability() const override;
    std::string PlatformName() const override;
    std::string PackageIdentifier() const override { return options_.packageIdentifier; }

    // Only http and https addresses are opened.
    bool OpenUrl(std::string_view url) override;
    bool CopyText(const std::string& text) override;
    // Desktops have no share sheet: the text goes on the clipboard and the file is opened in
    // the system viewer, so the player can paste and attach it. The confirmation is not shown:
    // the viewer opening is the confirmation (DesktopShareSheet shows one in the game instead).
    void Share(std::string_view text, std::string_view filePath, std::string_view mimeType,
               std::string_view confirmation) override;

  private:
    Options options_;
};

// A language tag from an SDL locale: "en", "en-US", "ko-KR"; Chinese gets its script from the
// region: "zh-Hant" for TW, HK and MO, "zh-Hans" for other regions, "zh" without one.
std::string LanguageTagFromLocale(std::string_view language, std::string_view country);

}  // namespace engine
