/*
 * Records requests in call order and performs none of them; the answer set for OpenUrl does not
 * affect what is recorded.
 */
#include "engine/device/headless_device.h"

namespace engine {

bool HeadlessDevice::OpenUrl(std::string_view url) {
    openedUrls_.emplace_back(url);
    return openUrlSucceeds_;
}

void HeadlessDevice::Share(std::string_view text, std::string_view filePath,
                           std::string_view mimeType, std::string_view confirmation) {
    // Copies the views, whose text may not outlive the call.
    shares_.push_back({std::string(text), std::string(filePath), std::string(mimeType),
                       std::string(confirmation)});
}

}  // namespace engine
