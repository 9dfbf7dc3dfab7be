#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ads/ad_services.h"

namespace engine {

// How a placement is shown: the handler gets the result once the video closes (possibly on the
// network's thread).
struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

// The client API of the second ad network: rewarded video placements. Calls go to the installed
// VideoAdService.
class VideoAdNetwork {
  public:
    static void Initialize(std::string_view gameId, bool testMode);
    static bool IsInitialized();
    // The placement IsReady() asks about; empty with no network installed.
    static std::string DefaultPlacement();
    // The default placement is ready.
    static bool IsReady();
    static bool IsReady(std::string_view placementId);
    static void Show(std::string_view placementId, ShowOptions options = {});
};

}  // namespace engine
