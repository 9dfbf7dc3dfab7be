#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

// What the game asks of the device it runs on. Each backend provides one.
class Device {
  public:
    virtual ~Device() = default;

    // The system language as a language tag: "en", "ko", "zh" (Chinese, script unknown),
    // "zh-Hans" (Simplified), "zh-Hant" (Traditional); a region may follow ("en-US").
    virtual std::string SystemLanguage() const = 0;
    virtual NetworkReachability Reachability() const = 0;
    // "Linux", "Windows", "macOS", "Web", ...
    virtual std::string PlatformName() const = 0;
    // The app's package identifier, such as "com.example.game".
    virtual std::string PackageIdentifier() const = 0;

    // Opens a web address in the system browser; false when that failed.
    virtual bool OpenUrl(std::string_view url) = 0;
    // Puts `text` on the system clipboard; false when the platform refused it (logged).
    virtual bool CopyText(const std::string& text) = 0;
    // The address of the page the game runs in, without its fragment; empty off the web.
    virtual std::string PageAddress() const { return {}; }
    // Offers `text` with the attached file (of the given MIME type; no file when the path is
    // empty) on the share sheet. `confirmation` is the short note, in the player's language, that
    // a device without a share sheet shows once it has done what it can instead.
    virtual void Share(std::string_view text, std::string_view filePath, std::string_view mimeType,
                       std::string_view confirmation) = 0;
    // A short vibration of the device, where it can vibrate; false where it cannot.
    virtual bool Vibrate(int milliseconds) {
        (void)milliseconds;
        return false;
    }

    // For a screen reader beside the game (the page's accessibility layer): the current screen
    // as ScreenMirror describes it, sent only when it changed; a polite announcement; and the
    // control the reader pressed since the last call (its object id, 0 for none). A device
    // without such a layer ignores them and says so, so the screen is not described for nobody.
    virtual bool HasScreenReaderLayer() const { return false; }
    virtual void ShowScreenOutline(const std::string& outline) { (void)outline; }
    virtual void Announce(const std::string& text) { (void)text; }
    virtual uint64_t TakeOutlinePress() { return 0; }
    // The control the reader's focus moved to since the last call (its object id, 0 for none).
    virtual uint64_t TakeOutlineFocus() { return 0; }
};

}  // namespace engine
