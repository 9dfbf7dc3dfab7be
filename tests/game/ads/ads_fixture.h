#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/assets/assets.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/device/headless_device.h"
#include "engine/store/memory_store.h"
#include "game/ads/AdManager.h"
#include "game/ads/MainAdsManager.h"
#include "tests/support/log_capture.h"
#include "tests/support/scripted_ad_network.h"

// The ads facade on the real frame loop over a scripted network. Start() places the facade with
// `infor` as its Android record and runs the first frame, where it starts its clients.
class AdsTest : public ::testing::Test {
  public:
    // Every kind on, ids with stray carriage returns, no retries.
    static ApiInfor Infor() {
        ApiInfor infor;
        infor.IsUseBanner = true;
        infor.IsUseInterstitial = true;
        infor.IsUseReward = true;
        infor.AppId = "app-1\r";
        infor.BannerId = "banner-1\r";
        infor.InterstitialId = "full-1\r";
        infor.RewardId = "reward-1\r";
        infor.InterstitialInterval = 120;
        infor.NumTryLoad = 0;
        return infor;
    }

  protected:
    AdsTest() {
        app.Services().store = &store;
        app.Services().device = &device;
        device.SetPlatformName("Android");
        AdManager::IsBannerShowing = true;
    }
    ~AdsTest() override { AdManager::IsBannerShowing = true; }

    void Start(const ApiInfor& infor = Infor(),
               engine::AdEventThread thread = engine::AdEventThread::FrameThread) {
        network.emplace(thread);
        install.emplace(&*network, &*network);
        ads = &app.GetScene().CreateObject("AdManager").AddComponent<AdManager>();
        ads->AndroidApiInfor = infor;
        Frames(1);
    }
    // A facade that has not reached its first frame, for driving a client directly.
    AdManager& Facade() {
        if (ads == nullptr)
            ads = &app.GetScene().CreateObject("AdManager").AddComponent<AdManager>();
        return *ads;
    }
    // Installs a fresh scripted network in place of the current one.
    void FreshNetwork() {
        install.reset();
        network.emplace();
        install.emplace(&*network, &*network);
    }

    void TearDown() override {
        install.reset();
        network.reset();
    }

    // Runs one frame with `event` raised at its start, as a network event arriving while the
    // frame loop runs; returns that frame's number.
    long FrameWith(const std::function<void()>& event) {
        backend.beforeFrame = [&event](long, engine::Input&, engine::Lifecycle&) { event(); };
        app.RunFrame();
        backend.beforeFrame = nullptr;
        return app.Clock().FrameCount();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            app.RunFrame();
    }
    engine::ScriptedAdNetwork& Net() { return *network; }

    // A callback with success flag that records what it got and in which frame.
    struct Completion {
        std::vector<bool> results;
        std::vector<long> frames;
    };
    std::function<void(bool)> Record(Completion& completion) {
        return [this, &completion](bool success) {
            completion.results.push_back(success);
            completion.frames.push_back(app.Clock().FrameCount());
        };
    }

    engine::HeadlessBackend backend;
    engine::MemoryStore store;
    engine::HeadlessDevice device;
    engine::App app{backend, 1};
    std::optional<engine::ScriptedAdNetwork> network;
    std::optional<engine::ScopedAdServices> install;
    AdManager* ads = nullptr;
    testing_support::LogCapture log;
};
