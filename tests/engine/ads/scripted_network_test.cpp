/*
 * Drives the ad client classes against a scripted network, where the test itself decides when a
 * load finishes, a reward is paid or an ad closes. Clients reach the network through the installed
 * ad services, and their events are written to a journal whose order is then compared. The fixture
 * covers same-thread delivery; a separate test uses a worker thread, and the last one runs with no
 * network installed.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/ads/main_ad_network.h"
#include "engine/ads/video_ad_network.h"
#include "tests/support/scripted_ad_network.h"

namespace engine {
namespace {

// Records every event of an ad in order, with the thread it arrived on.
struct EventJournal {
    // Grows in step with the thread list: entry i of both describes the same event.
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    // Guards both lists, because handlers may run on a worker thread while the test reads.
    std::mutex mutex;

    void Note(std::string event) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
        threads.push_back(std::this_thread::get_id());
    }
    // Handlers capture this journal by pointer, so it must stay alive and in place for as long as
    // the ad can raise events.
    void Attach(AdEventHandlers& handlers) {
        handlers.OnAdLoaded += [this] { Note("loaded"); };
        handlers.OnAdFailedToLoad += [this](const std::string& m) { Note("failed:" + m); };
        handlers.OnAdOpening += [this] { Note("opening"); };
        handlers.OnAdStarted += [this] { Note("started"); };
        handlers.OnAdRewarded += [this](const AdReward& r) {
            // The amount is cut to a whole number, so 25 is written as "25" without decimals.
            Note("rewarded:" + r.type + ":" + std::to_string(static_cast<int>(r.amount)));
        };
        handlers.OnAdClosed += [this] { Note("closed"); };
        handlers.OnAdLeavingApplication += [this] { Note("leaving"); };
    }
};

class ScriptedNetworkTest : public ::testing::Test {
  protected:
    ScriptedAdNetwork network;
    // One network object fills both service slots. It is declared first, so on destruction the
    // services are uninstalled before the network goes away.
    ScopedAdServices install{&network, &network};
};

TEST_F(ScriptedNetworkTest, RequestCarriesTestDevicesKeywordsAndExtrasInOrder) {
    InterstitialAd ad("unit-i");
    ad.LoadAd(AdRequest::Builder()
                  .AddTestDevice("dev-1")
                  .AddTestDevice("dev-2")
                  .AddKeyword("puzzle")
                  .AddExtra("max_ad_content_rating", "PG")
                  .Build());
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(network.Loads().size(), 1u);
    const auto& load = network.Loads()[0];
    EXPECT_EQ(load.format, AdFormat::Interstitial);
    EXPECT_EQ(load.adUnitId, "unit-i");
    EXPECT_EQ(load.request.testDevices, (std::vector<std::string>{"dev-1", "dev-2"}));
    EXPECT_EQ(load.request.keywords, std::vector<std::string>{"puzzle"});
    EXPECT_EQ(load.request.extras.at("max_ad_content_rating"), "PG");
}

TEST_F(ScriptedNetworkTest, InterstitialLoadsShowsOnceAndCloses) {
    InterstitialAd ad("unit-i");
    EventJournal journal;
    journal.Attach(ad.Events());
    ad.LoadAd({});
    EXPECT_TRUE(network.IsLoading(AdFormat::Interstitial));
    ad.LoadAd({});  // a second load while one runs is ignored
    EXPECT_EQ(network.LoadCount(AdFormat::Interstitial), 1);
    EXPECT_FALSE(ad.IsLoaded());
    // The result tells whether there was a pending load to complete; after Destroy, in a later
    // test, the same call returns false.
    ASSERT_TRUE(network.FinishLoad(AdFormat::Interstitial, true));
    EXPECT_TRUE(ad.IsLoaded());
    ad.Show();
    EXPECT_FALSE(ad.IsLoaded()) << "a shown interstitial needs a new load";
    // The first show used up the loaded ad, so this call must not reach the network, and the count
    // below stays at 1.
    ad.Show();
    EXPECT_EQ(network.ShowCount(AdFormat::Interstitial), 1);
    network.Close(AdFormat::Interstitial);
    // One entry of each kind confirms that neither the ignored load nor the ignored show raised an
    // event.
    EXPECT_EQ(journal.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(ScriptedNetworkTest, FailedLoadReportsTheMessage) {
    InterstitialAd ad("unit-i");
    EventJournal journal;
    journal.Attach(ad.Events());
    ad.LoadAd({});
    // The message passed here has to arrive unchanged in the failure event.
    network.FinishLoad(AdFormat::Interstitial, false, "Internal error");
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_FALSE(network.IsLoading(AdFormat::Interstitial));
    EXPECT_EQ(journal.events, std::vector<std::string>{"failed:Internal error"});
}

TEST_F(ScriptedNetworkTest, DestroyedAdRaisesNothingMore) {
    auto ad = std::make_unique<InterstitialAd>("unit-i");
    EventJournal journal;
    journal.Attach(ad->Events());
    ad->LoadAd({});
    // Destroyed while its load is still pending, which is the case where a late completion could
    // reach a dead ad.
    ad->Destroy();
    EXPECT_FALSE(network.FinishLoad(AdFormat::Interstitial, true));
    // A destroyed ad stays unusable: this load is not passed on, so the count remains 1 from the
    // first.
    ad->LoadAd({});
    EXPECT_EQ(network.LoadCount(AdFormat::Interstitial), 1);
    EXPECT_TRUE(journal.events.empty());
}

TEST_F(ScriptedNetworkTest, BannerShowsItselfOnLoadAndFollowsHideAndShow) {
    BannerView banner("unit-b", AdSize::Banner, AdPosition::Bottom);
    banner.Show();  // not loaded: nothing to show
    EXPECT_FALSE(network.IsBannerVisible());
    banner.LoadAd({});
    network.FinishLoad(AdFormat::Banner, true);
    // No Show call follows the load; a finished load alone puts the banner on screen.
    EXPECT_TRUE(network.IsBannerVisible());
    banner.Hide();
    EXPECT_FALSE(network.IsBannerVisible());
    banner.Show();
    EXPECT_TRUE(network.IsBannerVisible());
    // The banner is visible at this point, so the check after it shows that destroying also
    // removes it from the screen.
    banner.Destroy();
    EXPECT_FALSE(network.IsBannerVisible());
}

TEST_F(ScriptedNetworkTest, RewardedVideoIsOneSharedObject) {
    auto first = RewardBasedVideoAd::Instance();
    auto second = RewardBasedVideoAd::Instance();
    EventJournal journal;
    // Handlers go on one handle while the other loads and shows, so the journal fills only if both
    // refer to the same object.
    journal.Attach(first->Events());
    second->LoadAd({}, "unit-r");
    // The rewarded video has no unit id of its own at construction; it is given with each load.
    EXPECT_EQ(network.Loads().back().adUnitId, "unit-r");
    network.FinishLoad(AdFormat::RewardedVideo, true);
    EXPECT_TRUE(first->IsLoaded());
    second->Show();
    network.PayReward({"coins", 25});
    network.Close(AdFormat::RewardedVideo);
    EXPECT_EQ(journal.events, (std::vector<std::string>{"loaded", "opening", "started",
                                                        "rewarded:coins:25", "closed"}));
}

TEST_F(ScriptedNetworkTest, RewardIsPaidOnlyWhileTheVideoIsOnScreen) {
    auto video = RewardBasedVideoAd::Instance();
    EventJournal journal;
    journal.Attach(video->Events());
    video->LoadAd({}, "unit-r");
    network.FinishLoad(AdFormat::RewardedVideo, true);
    network.PayReward();  // not shown yet
    video->Show();
    network.Close(AdFormat::RewardedVideo);
    network.PayReward();  // already closed
    // Neither reward call left an entry, and closing without a reward still raises the closed
    // event.
    EXPECT_EQ(journal.events, (std::vector<std::string>{"loaded", "opening", "started", "closed"}));
}

TEST_F(ScriptedNetworkTest, VideoPlacementResults) {
    std::vector<ShowResult> results;
    // The same options serve both shows, so the two outcomes collect in one list in call order.
    auto record = ShowOptions{[&](ShowResult r) { results.push_back(r); }};
    VideoAdNetwork::Show("rewardedVideo", record);  // not initialised: fails
    VideoAdNetwork::Initialize("game-1", false);
    EXPECT_EQ(network.VideoGameId(), "game-1");
    // Initialising does not make a placement ready; the script must mark it so.
    EXPECT_FALSE(VideoAdNetwork::IsReady("rewardedVideo"));
    network.SetPlacementReady("rewardedVideo", true);
    EXPECT_TRUE(VideoAdNetwork::IsReady("rewardedVideo"));
    EXPECT_FALSE(VideoAdNetwork::IsReady()) << "the default placement is another one";
    VideoAdNetwork::Show("rewardedVideo", record);
    EXPECT_EQ(network.VideoShowing(), "rewardedVideo");
    // Showing consumes the readiness at once, while the video is still on screen.
    EXPECT_FALSE(VideoAdNetwork::IsReady("rewardedVideo"));
    network.FinishVideo(ShowResult::Skipped);
    // The first entry comes from the show before initialisation, which reports its failure through
    // the callback instead of staying silent.
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Skipped}));
}

TEST(ScriptedNetworkThreads, WorkerThreadRaisesEventsInOrderOffTheCallingThread) {
    ScriptedAdNetwork network(AdEventThread::WorkerThread);
    ScopedAdServices install(&network, &network);
    auto video = RewardBasedVideoAd::Instance();
    EventJournal journal;
    journal.Attach(video->Events());
    video->LoadAd({}, "unit-r");
    network.FinishLoad(AdFormat::RewardedVideo, true);
    video->Show();
    network.PayReward();
    network.Close(AdFormat::RewardedVideo);
    // Events are delivered asynchronously, so they must be drained before the journal is read;
    // otherwise the list could still be short.
    network.WaitForEvents();
    std::lock_guard lock(journal.mutex);
    // PayReward without an argument pays 1 coin, hence the amount in the fourth entry.
    EXPECT_EQ(journal.events, (std::vector<std::string>{"loaded", "opening", "started",
                                                        "rewarded:coins:1", "closed"}));
    // The journal recorded the delivering thread per event, so this checks them individually, not
    // just the last one.
    for (const auto& id : journal.threads)
        EXPECT_NE(id, std::this_thread::get_id());
}

TEST(AdClientsWithoutNetwork, LoadsNothingAndLogsNoCrash) {
    // No services are installed in this test, so the calls must be harmless and leave the ad
    // unloaded.
    InterstitialAd ad("unit-i");
    ad.LoadAd({});
    ad.Show();
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_FALSE(VideoAdNetwork::IsReady());
}

}  // namespace
}  // namespace engine
