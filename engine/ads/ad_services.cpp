/*
 * Holds the process-wide pointers to the current ad services, without owning them. Scopes nest:
 * each restores what it replaced, so they must end in reverse order.
 */
#include "engine/ads/ad_services.h"

namespace engine {
namespace {
MainAdService* g_main = nullptr;
VideoAdService* g_video = nullptr;
}  // namespace

MainAdService* InstalledMainAdService() {
    return g_main;
}

VideoAdService* InstalledVideoAdService() {
    return g_video;
}

ScopedAdServices::ScopedAdServices(MainAdService* main, VideoAdService* video)
    : previousMain_(g_main), previousVideo_(g_video) {
    g_main = main;
    g_video = video;
}

ScopedAdServices::~ScopedAdServices() {
    g_main = previousMain_;
    g_video = previousVideo_;
}

}  // namespace engine
