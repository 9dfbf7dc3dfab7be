/*
 * Passes each static call to the VideoAdService installed at that moment and keeps no state of its
 * own. Without a service the queries answer false or an empty string, while initialise and show
 * are logged and ignored.
 */
#include "engine/ads/video_ad_network.h"

#include <string>

#include "engine/base/log.h"

namespace engine {

void VideoAdNetwork::Initialize(std::string_view gameId, bool testMode) {
    VideoAdService* service = InstalledVideoAdService();
    if (service == nullptr) {
        log::Warn("ads: no video ad network installed; initialise ignored");
        return;
    }
    service->Initialize(gameId, testMode);
}

bool VideoAdNetwork::IsInitialized() {
    VideoAdService* service = InstalledVideoAdService();
    return service != nullptr && service->IsInitialized();
}

std::string VideoAdNetwork::DefaultPlacement() {
    VideoAdService* service = InstalledVideoAdService();
    return service != nullptr ? service->DefaultPlacement() : std::string();
}

bool VideoAdNetwork::IsReady() {
    VideoAdService* service = InstalledVideoAdService();
    // The default placement is asked for on every call, so a change to it takes effect at once.
    return service != nullptr && service->IsReady(service->DefaultPlacement());
}

bool VideoAdNetwork::IsReady(std::string_view placementId) {
    VideoAdService* service = InstalledVideoAdService();
    return service != nullptr && service->IsReady(placementId);
}

void VideoAdNetwork::Show(std::string_view placementId, ShowOptions options) {
    VideoAdService* service = InstalledVideoAdService();
    // The result callback is dropped uncalled here, so callers cannot count on a result for every
    // show.
    if (service == nullptr) {
        log::Error("ads: no video ad network installed; show of '" + std::string(placementId) +
                   "' ignored");
        return;
    }
    // The options were taken by value, so the callback can be moved on. With default options it is
    // empty.
    service->Show(placementId, std::move(options.resultCallback));
}

}  // namespace engine
