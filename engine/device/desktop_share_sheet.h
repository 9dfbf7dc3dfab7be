#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/device/device.h"

namespace engine {

// A desktop's stand-in for a phone's share sheet, around the desktop's own device: the shared
// text goes on the clipboard, the attached file stays where it is (its path is logged, so the
// player can attach it by hand), and the confirmation shows as a toast over the current scene.
// Everything else is the wrapped device's.
class DesktopShareSheet : public Device {
  public:
    explicit DesktopShareSheet(std::unique_ptr<Device> device, Vec2 canvasSize = {640, 1136})
        : device_(std::move(device)), canvasSize_(canvasSize) {}

    std::string SystemLanguage() const override { return device_->SystemLanguage(); }
    NetworkReachability Reachability() const override { return device_->Reachability(); }
    std::string PlatformName() const override { return device_->PlatformName(); }
    std::string PackageIdentifier() const override { return device_->PackageIdentifier(); }
    bool OpenUrl(std::string_view url) override { return device_->OpenUrl(url); }
    bool CopyText(const std::string& text) override { return device_->CopyText(text); }
    std::string PageAddress() const override { return device_->PageAddress(); }

    void Share(std::string_view text, std::string_view filePath, std::string_view mimeType,
               std::string_view confirmation) override;

    Device& Wrapped() const { return *device_; }

  private:
    std::unique_ptr<Device> device_;
    Vec2 canvasSize_;
};

}  // namespace engine
