/*
 * Forwards each call on an ad object to the MainAdService installed at that moment; no pointer to
 * it is kept between calls. A banner or interstitial creates its own AdSlot and hands the service
 * a shared reference, so both sides see the same state and handlers. Once a slot is marked
 * destroyed, loads are refused and shows and hides do nothing.
 */
#include "engine/ads/main_ad_network.h"

#include "engine/ads/ad_services.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// Logs the refused operation by name. Show, Hide and Destroy look the service up directly instead,
// so without a network they do nothing and log nothing.
MainAdService* ServiceFor(std::string_view operation) {
    MainAdService* service = InstalledMainAdService();
    if (service == nullptr)
        log::Warn("ads: no main ad network installed; " + std::string(operation) + " ignored");
    return service;
}

void Load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) {
    if (slot->destroyed) {
        log::Warn("ads: load of a destroyed ad ignored");
        return;
    }
    if (MainAdService* service = ServiceFor("load"))
        service->Load(slot, request);
}

void Show(const std::shared_ptr<AdSlot>& slot) {
    if (slot->destroyed)
        return;
    if (MainAdService* service = InstalledMainAdService())
        service->Show(slot);
}

// Marks the slot gone first, so nothing reaches its handlers even with no network installed.
void Destroy(const std::shared_ptr<AdSlot>& slot) {
    // An explicit Destroy() is followed by another from the destructor; this check lets only the
    // first reach the service.
    if (slot->destroyed)
        return;
    slot->destroyed = true;
    // IsLoaded() reads this flag without checking destroyed, so it has to be cleared here.
    slot->loaded = false;
    if (MainAdService* service = InstalledMainAdService())
        service->Destroy(slot);
}

}  // namespace

void MainAdNetwork::Initialize(std::string_view appId) {
    if (MainAdService* service = ServiceFor("initialise"))
        service->Initialize(appId);
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : slot_(std::make_shared<AdSlot>(AdFormat::Banner, std::move(adUnitId))),
      size_(size),
      position_(position) {}

BannerView::~BannerView() {
    Destroy();
}

void BannerView::LoadAd(const AdRequest& request) {
    engine::Load(slot_, request);
}

void BannerView::Show() {
    // The qualifier is needed: a plain Show would find this member, which takes no argument.
    engine::Show(slot_);
}

void BannerView::Hide() {
    if (slot_->destroyed)
        return;
    if (MainAdService* service = InstalledMainAdService())
        service->Hide(slot_);
}

void BannerView::Destroy() {
    engine::Destroy(slot_);
}

InterstitialAd::InterstitialAd(std::string adUnitId)
    : slot_(std::make_shared<AdSlot>(AdFormat::Interstitial, std::move(adUnitId))) {}

InterstitialAd::~InterstitialAd() {
    Destroy();
}

void InterstitialAd::LoadAd(const AdRequest& request) {
    engine::Load(slot_, request);
}

bool InterstitialAd::IsLoaded() const {
    return slot_->loaded;
}

void InterstitialAd::Show() {
    engine::Show(slot_);
}

void InterstitialAd::Destroy() {
    engine::Destroy(slot_);
}

// Every call makes a new view, but the slot behind it is shared. A view keeps the slot it was made
// with, so one taken before a network is installed stays on the unconnected slot, along with its
// handlers.
std::shared_ptr<RewardBasedVideoAd> RewardBasedVideoAd::Instance() {
    // With no network installed the views share one object that never loads.
    static const auto unconnected = std::make_shared<AdSlot>(AdFormat::RewardedVideo, "");
    MainAdService* service = InstalledMainAdService();
    auto slot = service != nullptr ? service->SharedRewardedVideo() : unconnected;
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<RewardBasedVideoAd>(new RewardBasedVideoAd(std::move(slot)));
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, std::string adUnitId) {
    // A video on screen keeps the unit it was loaded with; the load request is still passed on.
    if (!slot_->showing)
        slot_->adUnitId = std::move(adUnitId);
    engine::Load(slot_, request);
}

bool RewardBasedVideoAd::IsLoaded() const {
    return slot_->loaded;
}

void RewardBasedVideoAd::Show() {
    engine::Show(slot_);
}

}  // namespace engine
