/*
 * Carries out a share with what a desktop offers, in order: clipboard, log line, then toast, so
 * the text is handed to the clipboard even when no scene can show the confirmation.
 */
#include "engine/device/desktop_share_sheet.h"

#include <string>

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/device/toast.h"

namespace engine {

void DesktopShareSheet::Share(std::string_view text, std::string_view filePath,
                              std::string_view mimeType, std::string_view confirmation) {
    device_->CopyText(std::string(text));
    if (filePath.empty()) {
        log::Info("Shared text is on the clipboard");
    } else {
        log::Info("Shared text is on the clipboard; the " + std::string(mimeType) +
                  " file to attach is '" + std::string(filePath) + "'");
    }
    if (confirmation.empty())
        return;
    // The toast is built inside a scene, which a share made outside a running app does not have.
    if (!HasCurrent() || Current().scene == nullptr) {
        log::Warn("Share confirmation not shown: no scene is running");
        return;
    }
    Toast::Show(*Current().scene, std::string(confirmation), canvasSize_);
}

}  // namespace engine
