#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/device/device.h"

namespace engine {

// A device for tests and the headless runner: every answer is settable, and what the game asked
// the device to do (addresses opened, shares, clipboard) is recorded for inspection.
class HeadlessDevice : public Device {
  public:
    struct ShareRecord {
        std::string text;
        std::string filePath;
        std::string mimeType;
        std::string confirmation;
        friend bool operator==(const ShareRecord&, const ShareRecord&) = default;
    };

    std::string SystemLanguage() const override { return language_; }
    NetworkReachability Reachability() const override { return reachability_; }
    std::string PlatformName() const override { return platform_; }
    std::string PackageIdentifier() const override { return packageId_; }

    bool OpenUrl(std::string_view url) override;
    bool CopyText(const std::string& text) override {
        clipboard_ = text;
        return copySucceeds_;
    }
    void Share(std::string_view text, std::string_view filePath, std::string_view mimeType,
               std::string_view confirmation) override;
    // Vibrates as a phone would, recording each length.
    bool Vibrate(int milliseconds) override {
        vibrations_.push_back(milliseconds);
        return true;
    }
    // Keeps what a screen reader would have been told, in order, until taken: the latest
    // kKeptAnnouncements of them, so a long run that never takes them stays bounded.
    static constexpr size_t kKeptAnnouncements = 256;
    void Announce(const std::string& text) override {
        if (announcements_.size() == kKeptAnnouncements)
            announcements_.erase(announcements_.begin());
        announcements_.push_back(text);
    }

    void SetSystemLanguage(std::string language) { language_ = std::move(language); }
    void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }
    void SetPlatformName(std::string platform) { platform_ = std::move(platform); }
    void SetPackageIdentifier(std::string id) { packageId_ = std::move(id); }
    // What CopyText answers (true by default); the text is kept either way.
    void SetCopySucceeds(bool succeeds) { copySucceeds_ = succeeds; }
    // What OpenUrl answers (true by default).
    void SetOpenUrlSucceeds(bool succeeds) { openUrlSucceeds_ = succeeds; }

    const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
    const std::vector<ShareRecord>& Shares() const { return shares_; }
    const std::string& ClipboardText() const { return clipboard_; }
    const std::vector<int>& Vibrations() const { return vibrations_; }
    // What was announced since the last call.
    std::vector<std::string> TakeAnnouncements() { return std::exchange(announcements_, {}); }

  private:
    bool copySucceeds_ = true;
    std::string language_ = "en";
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string platform_ = "Headless";
    std::string packageId_ = "com.tumblorax.game";
    bool openUrlSucceeds_ = true;
    std::vector<std::string> openedUrls_;
    std::vector<ShareRecord> shares_;
    std::string clipboard_;
    std::vector<int> vibrations_;
    std::vector<std::string> announcements_;
};

}  // namespace engine
