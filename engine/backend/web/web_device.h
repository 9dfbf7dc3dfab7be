#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/device/device.h"

namespace engine::web {

// The browser as the game's device: the page's language (or the one the page address asks
// for), online state, new tabs for addresses, the clipboard, and the Web Share API with a
// download of the file and a copy of the text where the browser cannot share files (then the
// confirmation shows as a toast, as on the desktop).
class WebDevice : public Device {
  public:
    WebDevice(std::string packageIdentifier, std::string languageOverride,
              Vec2 canvasSize = {640, 1136});

    std::string SystemLanguage() const override;
    NetworkReachability Reachability() const override;
    std::string PlatformName() const override { return "Web"; }
    std::string PackageIdentifier() const override { return packageIdentifier_; }
    bool OpenUrl(std::string_view url) override;
    bool CopyText(const std::string& text) override;
    std::string PageAddress() const override;
    bool Vibrate(int milliseconds) override;
    void Share(std::string_view text, std::string_view filePath, std::string_view mimeType,
               std::string_view confirmation) override;
    bool HasScreenReaderLayer() const override { return true; }
    void ShowScreenOutline(const std::string& outline) override;
    void Announce(const std::string& text) override;
    uint64_t TakeOutlinePress() override;
    uint64_t TakeOutlineFocus() override;
    // The page's accessibility layer pressed the control of object `id`.
    void PressFromReader(uint64_t id) { readerPress_ = id; }
    // The page's accessibility layer moved its focus to the control of object `id`.
    void FocusFromReader(uint64_t id) { readerFocus_ = id; }

  private:
    std::string packageIdentifier_;
    std::string languageOverride_;
    Vec2 canvasSize_;
    uint64_t readerPress_ = 0;
    uint64_t readerFocus_ = 0;
};

}  // namespace engine::web
