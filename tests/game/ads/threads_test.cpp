#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/ads/simulated_ad_network.h"
#include "engine/ads/test_ad_screen.h"
#include "tests/game/ads/ads_fixture.h"

namespace {

using engine::AdFormat;

// Events raised on the scripted network's worker thread reach the game on the frame loop: the
// close is handed over at the next frame's start and the caller is completed a frame later.
TEST_F(AdsTest, WorkerThreadEventsCompleteCallersOnTheFrameThread) {
    Start(Infor(), engine::AdEventThread::WorkerThread);
    Net().FinishLoad(AdFormat::RewardedVideo, true);
    Net().WaitForEvents();
    ASSERT_TRUE(ads->IsRewardLoaded());
    const auto frameThread = std::this_thread::get_id();
    std::vector<bool> results;
    std::vector<bool> onFrameThread;
    ads->ShowReward([&](bool success) {
        results.push_back(success);
        onFrameThread.push_back(std::this_thread::get_id() == frameThread);
    });
    Net().PayReward();
    Net().Close(AdFormat::RewardedVideo);
    Net().WaitForEvents();
    EXPECT_FALSE(Net().IsLoading(AdFormat::RewardedVideo)) << "the close is not handled yet";
    Frames(1);
    EXPECT_TRUE(Net().IsLoading(AdFormat::RewardedVideo)) << "handled at the frame's start";
    EXPECT_TRUE(results.empty());
    Frames(1);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(onFrameThread, std::vector<bool>{true});
}

TEST_F(AdsTest, EventsForADestroyedFacadeAreDropped) {
    Start(Infor(), engine::AdEventThread::WorkerThread);
    Net().FinishLoad(AdFormat::RewardedVideo, true);
    Net().WaitForEvents();
    int calls = 0;
    ads->ShowReward([&](bool) { ++calls; });
    app.GetScene().Destroy(ads->Owner());
    Frames(1);  // the facade and its clients are freed
    Net().Close(AdFormat::RewardedVideo);
    Net().WaitForEvents();
    Frames(3);
    EXPECT_EQ(calls, 0);
}

// The whole path with the simulated network raising events on its worker while frames run:
// failed loads are retried, then a rewarded video loads, plays to the end of its countdown, is
// closed with the pointer, and pays once, on the frame thread. Built with -fsanitize=thread this
// shows that no game state is touched from the worker.
TEST(SimulatedNetworkThreads, RewardedVideoPlayedThroughWithWorkerThreadEvents) {
    engine::HeadlessBackend backend;
    engine::MemoryStore store;
    engine::HeadlessDevice device;
    engine::App app(backend, 1);
    app.Services().store = &store;
    app.Services().device = &device;
    engine::SimulatedAdSettings settings;
    settings.eventsOnWorkerThread = true;
    settings.loadLatencySeconds = 0.5f;
    settings.rewardedSeconds = 1.0f;
    settings.interstitialSeconds = 1.0f;
    engine::SimulatedAdNetwork network(app.GetScene(), settings, &device);
    engine::ScopedAdServices install(&network, &network);
    auto& ads = app.GetScene().CreateObject("AdManager").AddComponent<AdManager>();
    ads.AndroidApiInfor = AdsTest::Infor();
    ads.AndroidApiInfor.NumTryLoad = 2;
    testing_support::LogCapture log;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto runUntil = [&](const std::function<bool()>& done) {
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            app.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };

    // Offline first: the load and its two retries fail while frames run, then it gives up.
    device.SetReachability(engine::NetworkReachability::NotReachable);
    const auto failures = [&] {
        const auto lines = log.At(engine::log::Level::Warning);
        return std::count(lines.begin(), lines.end(), "reward failed: Network Error");
    };
    ASSERT_TRUE(runUntil([&] { return failures() == 3; }));
    for (int i = 0; i < 30; ++i)
        app.RunFrame();
    network.WaitForEvents();
    app.RunFrame();
    EXPECT_EQ(failures(), 3);
    device.SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(runUntil([&] { return ads.IsRewardLoaded(); }));

    const auto frameThread = std::this_thread::get_id();
    std::vector<bool> results;
    bool onFrameThread = false;
    ads.ShowReward([&](bool success) {
        results.push_back(success);
        onFrameThread = std::this_thread::get_id() == frameThread;
    });
    for (int i = 0; i < 35; ++i)
        app.RunFrame();
    engine::TestAdScreen* screen = network.Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->CountdownDone());
    const engine::Vec3 close = screen->CloseControl()->WorldPosition();
    app.GetInput().QueuePointerDown(app.GetInput().Screen().CanvasToScreen({close.x, close.y}));
    app.RunFrame();
    const long closedIn = app.Clock().FrameCount();
    ASSERT_TRUE(runUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(onFrameThread);
    EXPECT_GE(app.Clock().FrameCount(), closedIn + 2) << "handed over, then one frame later";

    // And an interstitial between rounds, with the game carrying on after it. The offline
    // interstitial was given up: the first request only calls back and loads a new one.
    int calls = 0;
    ads.ShowFull([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(runUntil([&] { return ads.MainAds->IsInterstitialAds(); }));
    bool interstitialDone = false;
    ads.ShowFull([&] { interstitialDone = true; });
    ASSERT_NE(network.Screen(), nullptr);
    network.Screen()->Close();
    EXPECT_TRUE(runUntil([&] { return interstitialDone; }));
}

}  // namespace
