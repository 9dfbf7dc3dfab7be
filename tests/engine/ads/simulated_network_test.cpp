/*
 * Runs the ad clients against the simulated network inside a real app on a headless backend, so
 * loads and countdowns advance only as frames are run. Tests choose settings, call Start, then
 * step frames and press the close control through the input queue. Frame counts follow from 30
 * frames a second: a 1 s load needs 30 frames and a 2 s countdown 60. Tests often run one frame
 * more to be past the boundary.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/main_ad_network.h"
#include "engine/ads/simulated_ad_network.h"
#include "engine/ads/test_ad_screen.h"
#include "engine/ads/video_ad_network.h"
#include "engine/app/app.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/device/headless_device.h"
#include "engine/scene/text_label.h"

namespace engine {
namespace {

// A run of the real frame loop with a simulated network: 30 frames a second, 1 s load latency
// and 2 s countdowns unless a test changes the settings before Start.
class SimulatedNetworkTest : public ::testing::Test {
  protected:
    // Must run before an ad client is used. Settings and device state that a test wants to vary
    // are prepared before this call.
    void Start(SimulatedAdSettings settings) {
        network = std::make_unique<SimulatedAdNetwork>(app.GetScene(), settings, &device);
        install = std::make_unique<ScopedAdServices>(network.get(), network.get());
    }
    // The services refer to the network, so they are released first. Calling this twice does no
    // harm, since resetting an empty pointer does nothing; one test relies on that.
    void TearDown() override {
        install.reset();
        network.reset();
    }
    static SimulatedAdSettings Quick() {
        SimulatedAdSettings s;
        s.loadLatencySeconds = 1.0f;
        s.interstitialSeconds = 2.0f;
        s.rewardedSeconds = 2.0f;
        s.rewardType = "coins";
        s.rewardAmount = 25;
        return s;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            app.RunFrame();
    }
    // Needs an ad on screen. The control's position is converted from canvas to screen
    // coordinates, press and release are queued together, and a single frame handles both, so a
    // call costs one frame.
    void PressCloseControl() {
        TestAdScreen* screen = network->Screen();
        ASSERT_NE(screen, nullptr);
        const Vec3 world = screen->CloseControl()->WorldPosition();
        app.GetInput().QueuePointerDown(app.GetInput().Screen().CanvasToScreen({world.x, world.y}));
        app.GetInput().QueuePointerUp(app.GetInput().Screen().CanvasToScreen({world.x, world.y}));
        app.RunFrame();
    }

    HeadlessBackend backend;
    // Built on the backend declared above it, and both are declared before the network, which
    // holds on to the app's scene and the device; destruction runs in the opposite order.
    App app{backend, 1};
    HeadlessDevice device;
    std::unique_ptr<SimulatedAdNetwork> network;
    std::unique_ptr<ScopedAdServices> install;
    std::vector<std::string> events;
};

// Handlers keep a reference to the list, so it must outlive the ad's last event. The fixture's
// list does, as ads are locals of the tests.
void Attach(AdEventHandlers& handlers, std::vector<std::string>& events) {
    handlers.OnAdLoaded += [&events] { events.push_back("loaded"); };
    handlers.OnAdFailedToLoad +=
        [&events](const std::string& m) { events.push_back("failed:" + m); };
    handlers.OnAdOpening += [&events] { events.push_back("opening"); };
    handlers.OnAdRewarded += [&events](const AdReward& r) {
        events.push_back("rewarded:" + r.type + ":" + std::to_string(static_cast<int>(r.amount)));
    };
    handlers.OnAdClosed += [&events] { events.push_back("closed"); };
}

TEST_F(SimulatedNetworkTest, LoadFinishesAfterTheLatencyOfGameTime) {
    Start(Quick());
    InterstitialAd ad("unit-i");
    Attach(ad.Events(), events);
    ad.LoadAd({});
    // One frame short of the latency: 29 of the 30 frames have passed, so nothing may have
    // happened yet.
    Frames(29);
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

TEST_F(SimulatedNetworkTest, UnfilledLoadFailsWithAConfiguredMessage) {
    auto settings = Quick();
    // A rate of zero makes the outcome certain, and a single configured message makes its text
    // certain too.
    settings.fillRate = 0;
    settings.failureMessages = {"No fill from the test pool"};
    Start(settings);
    InterstitialAd ad("unit-i");
    Attach(ad.Events(), events);
    ad.LoadAd({});
    Frames(31);
    EXPECT_EQ(events, std::vector<std::string>{"failed:No fill from the test pool"});
}

TEST_F(SimulatedNetworkTest, OfflineDeviceFailsEveryLoad) {
    // With the device offline the load ends in the network error even though the fill rate is left
    // as Quick gives it.
    device.SetReachability(NetworkReachability::NotReachable);
    Start(Quick());
    InterstitialAd ad("unit-i");
    Attach(ad.Events(), events);
    ad.LoadAd({});
    Frames(31);
    EXPECT_EQ(events, std::vector<std::string>{"failed:Network Error"});
}

TEST_F(SimulatedNetworkTest, RewardedVideoDrawsTheTestAdvertisementOnTop) {
    Start(Quick());
    auto video = RewardBasedVideoAd::Instance();
    video->LoadAd({}, "unit-r");
    Frames(31);
    ASSERT_TRUE(video->IsLoaded());
    // Created after the network and before the show, so the ad is drawn last only if it is placed
    // at the end of the sibling list when shown.
    app.GetScene().CreateObject("LaterGameObject");
    video->Show();
    Frames(1);
    TestAdScreen* screen = network->Screen();
    ASSERT_NE(screen, nullptr);
    SceneObject& root = screen->Owner();
    EXPECT_EQ(root.Name(), TestAdScreen::kObjectName);
    // Siblings are drawn in list order, so the last child covers the others.
    EXPECT_EQ(root.Parent()->Children().back().get(), &root) << "drawn after everything else";
    std::vector<std::string> texts;
    std::vector<TextLabel*> labels;
    root.GetComponentsInChildren(labels);
    for (TextLabel* label : labels)
        texts.push_back(label->text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Test advertisement"), texts.end());
    // The countdown still shows its full 2 seconds after a single frame.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Reward in 2"), texts.end());
}

// Closing before the countdown ends pays nothing; staying to the end pays once, then closes.
TEST_F(SimulatedNetworkTest, RewardDependsOnWhenTheCloseControlIsPressed) {
    struct Case {
        // The countdown lasts 60 frames: 30 closes it halfway, 61 closes it just after the end.
        int framesBeforeClose;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {30, {"opening", "closed"}},
        {61, {"opening", "rewarded:coins:25", "closed"}},
    };
    Start(Quick());
    auto video = RewardBasedVideoAd::Instance();
    Attach(video->Events(), events);
    for (const auto& c : cases) {
        video->LoadAd({}, "unit-r");
        Frames(31);
        // Drops the loaded event, so only what the show raises is compared.
        events.clear();
        video->Show();
        Frames(c.framesBeforeClose);
        PressCloseControl();
        EXPECT_EQ(events, c.expected) << "closed after " << c.framesBeforeClose << " frames";
        // One more frame is allowed for the ad's scene objects to be removed. The next case then
        // loads the same shared video again.
        Frames(1);
        EXPECT_EQ(network->Screen(), nullptr);
    }
}

TEST_F(SimulatedNetworkTest, BannerStripAppearsWhenLoadedAndHides) {
    Start(Quick());
    BannerView banner("unit-b", AdSize::Banner, AdPosition::Bottom);
    banner.LoadAd({});
    Frames(31);
    SceneObject* strip = app.GetScene().Find("TestBanner");
    ASSERT_NE(strip, nullptr);
    // Canvas y grows upwards with the origin in the middle, so a strip at the bottom has a large
    // negative y.
    EXPECT_LT(strip->LocalPosition().y, -500) << "at the bottom of the canvas";
    banner.Hide();
    // Find passes over inactive objects, so a hidden banner is not found although it may still
    // exist.
    EXPECT_EQ(app.GetScene().Find("TestBanner"), nullptr);
    banner.Destroy();
    // Removal is checked a frame after Destroy, this time with the search that includes inactive
    // objects, so a merely hidden strip would fail.
    Frames(1);
    EXPECT_EQ(app.GetScene().FindIncludingInactive("TestBanner"), nullptr);
}

TEST_F(SimulatedNetworkTest, SecondNetworkVideoFinishesOrIsSkipped) {
    Start(Quick());
    std::vector<ShowResult> results;
    VideoAdNetwork::Initialize("game-1", false);
    // Initialising starts the loading of the placements; they become ready after the same latency
    // as other loads.
    EXPECT_FALSE(VideoAdNetwork::IsReady("rewardedVideo"));
    Frames(31);
    EXPECT_TRUE(VideoAdNetwork::IsReady());
    ASSERT_TRUE(VideoAdNetwork::IsReady("rewardedVideo"));
    VideoAdNetwork::Show("rewardedVideo", {[&](ShowResult r) { results.push_back(r); }});
    // Showing uses up the loaded video, so the placement must load again before the next show.
    EXPECT_FALSE(VideoAdNetwork::IsReady("rewardedVideo"));
    // Ten of 60 frames is well inside the countdown, which makes the close count as a skip.
    Frames(10);
    PressCloseControl();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    Frames(31);  // the placement loads again
    VideoAdNetwork::Show("rewardedVideo", {[&](ShowResult r) { results.push_back(r); }});
    // Past the 60-frame countdown, so the same close press now reports a finished video.
    Frames(61);
    PressCloseControl();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Finished}));
}

// A placement that never fills retries after the load latency; with no latency at all each
// frame still ends, and the retries go on frame by frame.
TEST_F(SimulatedNetworkTest, APlacementThatNeverFillsWithNoLatencyRetriesOncePerFrame) {
    // Both ways of not filling are tried: a reachable network with a fill rate of zero, and no
    // network at all.
    for (const bool offline : {false, true}) {
        auto settings = Quick();
        settings.loadLatencySeconds = 0;
        settings.videoFillRate = 0;
        device.SetReachability(offline ? NetworkReachability::NotReachable
                                       : NetworkReachability::ReachableViaLocalAreaNetwork);
        Start(settings);
        VideoAdNetwork::Initialize("game-1", false);
        // That these frames return at all is the main check: a retry started and failed within the
        // same frame without end would hang here.
        Frames(5);
        EXPECT_FALSE(VideoAdNetwork::IsReady("rewardedVideo")) << "offline " << offline;
        // Releases services and network in the right order before Start builds the next pair;
        // assigning over them directly would destroy the old network while its services were still
        // installed.
        TearDown();
    }
}

TEST_F(SimulatedNetworkTest, WorkerThreadModeRaisesEventsOffTheFrameThread) {
    auto settings = Quick();
    settings.eventsOnWorkerThread = true;
    Start(settings);
    InterstitialAd ad("unit-i");
    // Atomic because the handler writes on the worker thread while the test reads on this one.
    std::atomic<bool> loaded{false};
    // Starts as true so that a handler that never ran cannot pass for one that ran elsewhere.
    std::atomic<bool> onFrameThread{true};
    const auto frameThread = std::this_thread::get_id();
    ad.Events().OnAdLoaded += [&] {
        onFrameThread = std::this_thread::get_id() == frameThread;
        loaded = true;
    };
    ad.LoadAd({});
    Frames(30);
    // The 30 frames finish the load, but its event is delivered on another thread; waiting here
    // makes sure the handler has run before the flags are read.
    network->WaitForEvents();
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(onFrameThread);
}

TEST(SimulatedAdSettingsTest, OutOfRangeValuesAreClamped) {
    SimulatedAdSettings s;
    // Values beyond each end are used: 1.5 comes down to 1, while the negative rate and latency
    // come up to 0.
    s.fillRate = 1.5;
    s.videoFillRate = -1;
    s.loadLatencySeconds = -2;
    // An empty placement list is not kept either; it is replaced by a single default name.
    s.videoPlacements.clear();
    const auto clean = Sanitized(s);
    EXPECT_EQ(clean.fillRate, 1.0);
    EXPECT_EQ(clean.videoFillRate, 0.0);
    EXPECT_EQ(clean.loadLatencySeconds, 0.0f);
    EXPECT_EQ(clean.videoPlacements, std::vector<std::string>{"video"});
}

}  // namespace
}  // namespace engine
