/*
 * Follows the main network's client through loads, shows, closes and retries for banner,
 * interstitial and rewarded video. Many tests go through the facade, whose first frame starts the
 * client; those that need several clients build them directly on a facade that has not run a
 * frame. The scripted network holds a load until the test finishes it, so counts of loads and
 * shows reveal what the client decided. For the two full-screen kinds a close starts the next
 * load, and the caller is answered one frame later.
 */
#include <string>
#include <vector>

#include "tests/game/ads/ads_fixture.h"

namespace {

using engine::AdFormat;

// The ids in the record end in a carriage return, which is stripped on the way to the network:
// "banner-1\r" arrives as "banner-1". The order of the loads is checked as well.
TEST_F(AdsTest, StartUpInitialisesTheNetworkAndLoadsEveryKindWithCleanIds) {
    Start();
    EXPECT_EQ(Net().InitializedAppIds(), std::vector<std::string>{"app-1"});
    ASSERT_EQ(Net().Loads().size(), 3u);
    EXPECT_EQ(Net().Loads()[0].format, AdFormat::Banner);
    EXPECT_EQ(Net().Loads()[0].adUnitId, "banner-1");
    EXPECT_EQ(Net().Loads()[1].format, AdFormat::Interstitial);
    EXPECT_EQ(Net().Loads()[1].adUnitId, "full-1");
    EXPECT_EQ(Net().Loads()[2].format, AdFormat::RewardedVideo);
    EXPECT_EQ(Net().Loads()[2].adUnitId, "reward-1");
}

TEST_F(AdsTest, EmptyAppIdSkipsTheInitialiseCall) {
    auto infor = Infor();
    infor.AppId = "";
    Start(infor);
    EXPECT_TRUE(Net().InitializedAppIds().empty());
    EXPECT_EQ(Net().LoadCount(AdFormat::RewardedVideo), 1);
}

TEST_F(AdsTest, RemovedAdsStillLoadRewardedVideoOnly) {
    // Set before the first frame, when the loads are chosen; a flag set later would find the
    // banner and interstitial already requested.
    AdManager::SetIsRemoveAds(true);
    Start();
    EXPECT_EQ(Net().LoadCount(AdFormat::Banner), 0);
    EXPECT_EQ(Net().LoadCount(AdFormat::Interstitial), 0);
    EXPECT_EQ(Net().LoadCount(AdFormat::RewardedVideo), 1);
}

TEST_F(AdsTest, RequestCarriesNonEmptyTestDevicesKeywordsAndTheRatingByName) {
    struct Case {
        MaxAdContentRating rating;
        const char* extra;  // null: no extra
    };
    FreshNetwork();
    for (const Case& c : {Case{MaxAdContentRating::None, nullptr}, Case{MaxAdContentRating::G, "G"},
                          Case{MaxAdContentRating::PG, "PG"}, Case{MaxAdContentRating::T, "T"},
                          Case{MaxAdContentRating::MA, "MA"}}) {
        auto infor = Infor();
        infor.TestDevices = {"dev-a", "", "dev-b"};
        infor.KeyWords = {"", "puzzle", "bricks"};
        infor.MaxAdContentRating = c.rating;
        // A new client per rating, so no earlier record carries over. The shared facade does not
        // reach its first frame here and starts no client of its own.
        MainAdsManager client(Facade());
        client.InitMainAds(infor);
        const engine::AdRequest request = client.GetAdRequest();
        EXPECT_EQ(request.testDevices, (std::vector<std::string>{"dev-a", "dev-b"}));
        EXPECT_EQ(request.keywords, (std::vector<std::string>{"puzzle", "bricks"}));
        if (c.extra == nullptr) {
            EXPECT_TRUE(request.extras.empty());
        } else {
            EXPECT_EQ(request.extras,
                      (std::map<std::string, std::string>{{"max_ad_content_rating", c.extra}}));
        }
    }
}

// --- interstitial ---

TEST_F(AdsTest, FirstInterstitialShowsAtOnceAndTheNextWaitsForTheInterval) {
    Start();
    Net().FinishLoad(AdFormat::Interstitial, true);
    int calls = 0;
    ads->ShowFull([&] { ++calls; });
    EXPECT_EQ(Net().ShowCount(AdFormat::Interstitial), 1) << "the first one may show at once";
    EXPECT_EQ(calls, 0) << "the callback waits for the close";
    FrameWith([&] { Net().Close(AdFormat::Interstitial); });
    EXPECT_TRUE(Net().IsLoading(AdFormat::Interstitial)) << "the next one loads at once";
    EXPECT_EQ(calls, 0) << "one frame after the close";
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(3);
    EXPECT_EQ(calls, 1);

    Net().FinishLoad(AdFormat::Interstitial, true);
    // Only five frames have run since the show, far less than the 120 s interval, so the ad is
    // held back although it is loaded.
    ads->ShowFull([&] { ++calls; });
    EXPECT_EQ(calls, 2) << "within the interval: called back at once";
    EXPECT_EQ(Net().ShowCount(AdFormat::Interstitial), 1);
}

TEST_F(AdsTest, InterstitialThrottleCountsGameTimeFromTheLastShow) {
    auto infor = Infor();
    // Frames last 1/30 s here, so 58 of them fall short of this 2 s interval and 60 reach it. No
    // frame runs between the show and the wait, so the count starts at the show.
    infor.InterstitialInterval = 2;
    Start(infor);
    Net().FinishLoad(AdFormat::Interstitial, true);
    ads->ShowFull(nullptr);
    Net().Close(AdFormat::Interstitial);
    Net().FinishLoad(AdFormat::Interstitial, true);
    Frames(58);  // 1.93 s after the show
    EXPECT_FALSE(ads->MainAds->CanShowFull());
    ads->ShowFull(nullptr);
    EXPECT_EQ(Net().ShowCount(AdFormat::Interstitial), 1);
    Frames(2);  // 2.0 s
    EXPECT_TRUE(ads->MainAds->CanShowFull());
    ads->ShowFull(nullptr);
    EXPECT_EQ(Net().ShowCount(AdFormat::Interstitial), 2);
}

TEST_F(AdsTest, ShowFullWithNothingLoadedCallsBackAndStartsOneLoad) {
    Start();
    Net().FinishLoad(AdFormat::Interstitial, false);  // NumTryLoad 0: given up
    ASSERT_FALSE(Net().IsLoading(AdFormat::Interstitial));
    int calls = 0;
    ads->ShowFull([&] { ++calls; });
    // Answered inside the call, so a game waiting on the callback goes on at once while the new
    // load runs. That load is the second: 1 at the start plus 1 here.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Net().LoadCount(AdFormat::Interstitial), 2);
    ads->ShowFull([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Net().LoadCount(AdFormat::Interstitial), 2) << "no second load while one runs";
    EXPECT_EQ(Net().ShowCount(AdFormat::Interstitial), 0);
}

// --- rewarded video ---

TEST_F(AdsTest, IsRewardLoadedStartsOneLoadWhileNoneIsReady) {
    Start();
    Net().FinishLoad(AdFormat::RewardedVideo, false);
    ASSERT_EQ(Net().LoadCount(AdFormat::RewardedVideo), 1);
    // Asking has a side effect: with nothing ready and nothing loading it starts a load. The first
    // of these calls does so and the next two find it running, so the count goes from 1 to 2 and
    // stays there.
    EXPECT_FALSE(ads->IsRewardLoaded());
    EXPECT_FALSE(ads->IsRewardLoaded());
    EXPECT_FALSE(ads->IsRewardLoaded());
    EXPECT_EQ(Net().LoadCount(AdFormat::RewardedVideo), 2);
    Net().FinishLoad(AdFormat::RewardedVideo, true);
    EXPECT_TRUE(ads->IsRewardLoaded());
    EXPECT_EQ(Net().LoadCount(AdFormat::RewardedVideo), 2);
}

TEST_F(AdsTest, RewardedVideoCompletesOneFrameAfterTheCloseWithWhetherItPaid) {
    struct Case {
        bool paid;
    };
    Start();
    for (const Case& c : {Case{false}, Case{true}}) {
        // Finishes the start-up load in the first round and, in the second, the load started by
        // the first round's close.
        Net().FinishLoad(AdFormat::RewardedVideo, true);
        ASSERT_TRUE(ads->IsRewardLoaded());
        Completion done;
        ads->ShowReward(Record(done));
        EXPECT_FALSE(ads->IsRewardLoaded()) << "on screen: not ready again";
        EXPECT_FALSE(Net().IsLoading(AdFormat::RewardedVideo)) << "no load while showing";
        Frames(2);
        if (c.paid)
            Net().PayReward({"coins", 25});
        const long closedIn = FrameWith([&] { Net().Close(AdFormat::RewardedVideo); });
        EXPECT_TRUE(done.results.empty());
        EXPECT_TRUE(Net().IsLoading(AdFormat::RewardedVideo)) << "the next one loads at once";
        Frames(2);
        ASSERT_EQ(done.results, std::vector<bool>{c.paid});
        EXPECT_EQ(done.frames, std::vector<long>{closedIn + 1});
    }
}

TEST_F(AdsTest, ShowRewardWithNothingReadyStartsALoadAndNeverCallsBack) {
    Start();
    Net().FinishLoad(AdFormat::RewardedVideo, false);
    Completion done;
    // Goes to the client directly. ShowFull calls back when it has nothing to show, but a rewarded
    // request made too early drops its callback, so callers need to ask IsRewardLoaded first.
    ads->MainAds->ShowReward(Record(done));
    EXPECT_EQ(Net().LoadCount(AdFormat::RewardedVideo), 2);
    Frames(3);
    EXPECT_TRUE(done.results.empty());
    EXPECT_EQ(Net().ShowCount(AdFormat::RewardedVideo), 0);
}

// --- retries ---

TEST_F(AdsTest, FailedLoadsRetryNumTryLoadTimesThenWaitUntilAsked) {
    struct Case {
        AdFormat format;
        const char* label;
        // The call that makes the client load this kind again after it has given up; it differs
        // from kind to kind.
        std::function<void(AdManager&)> askAgain;
    };
    const std::vector<Case> cases{
        {AdFormat::Banner, "Banner try load ", [](AdManager& a) { a.MainAds->ShowBanner(); }},
        {AdFormat::Interstitial, "Interstitial try load ",
         [](AdManager& a) { a.ShowFull(nullptr); }},
        {AdFormat::RewardedVideo, "reward try load ", [](AdManager& a) { a.IsRewardLoaded(); }},
    };
    auto infor = Infor();
    infor.NumTryLoad = 3;
    Start(infor);
    ads->IsEnableDebug = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (int round = 0; round < 2; ++round) {
            const int before = Net().LoadCount(c.format);
            // A failed load starts its retry inside the event, and FinishLoad returns false once
            // nothing is loading, which ends the loop. In the first round the count goes from 1 to
            // 4; asking again makes it 5, and the second round ends at 8.
            while (Net().FinishLoad(c.format, false)) {
            }
            EXPECT_EQ(Net().LoadCount(c.format) - before, 3) << "three retries after the first";
            EXPECT_FALSE(Net().IsLoading(c.format));
            Frames(5);
            EXPECT_FALSE(Net().IsLoading(c.format)) << "given up until something asks";
            c.askAgain(*ads);
            EXPECT_TRUE(Net().IsLoading(c.format)) << "asked again: counting starts afresh";
        }
        EXPECT_TRUE(log.Has(engine::log::Level::Info, std::string(c.label) + "3/3"));
        EXPECT_FALSE(log.Has(engine::log::Level::Info, std::string(c.label) + "4/3"));
    }
}

TEST_F(AdsTest, SuccessfulLoadResetsTheRetryCounter) {
    auto infor = Infor();
    infor.NumTryLoad = 2;
    Start(infor);
    Net().FinishLoad(AdFormat::RewardedVideo, false);
    Net().FinishLoad(AdFormat::RewardedVideo, true);  // after one retry
    ads->ShowReward(nullptr);
    Net().Close(AdFormat::RewardedVideo);
    const int before = Net().LoadCount(AdFormat::RewardedVideo);
    while (Net().FinishLoad(AdFormat::RewardedVideo, false)) {
    }
    // Two, although one retry was used before the successful load: had the counter not started
    // afresh, only one would be left here.
    EXPECT_EQ(Net().LoadCount(AdFormat::RewardedVideo) - before, 2);
}

TEST_F(AdsTest, FailureLinesGoToTheLogWithOrWithoutDebug) {
    Start();
    Net().FinishLoad(AdFormat::Interstitial, false, "No fill");
    Net().FinishLoad(AdFormat::RewardedVideo, false, "Timeout");
    Net().FinishLoad(AdFormat::Banner, false, "Internal");
    EXPECT_TRUE(log.Has(engine::log::Level::Warning, "interstitial failed: No fill"));
    EXPECT_TRUE(log.Has(engine::log::Level::Warning, "reward failed: Timeout"));
    EXPECT_FALSE(log.Has(engine::log::Level::Info, "banner failed: ")) << "debug lines only";
}

// --- banner ---

TEST_F(AdsTest, BannerHideRules) {
    struct Case {
        const char* name;
        bool removeAdsAfterRequest;
        bool bannerWanted;
        bool hideBeforeRewardLoads;
        bool visibleAtEnd;
    };
    const std::vector<Case> cases{
        {"wanted", false, true, false, true},
        {"not wanted when it loads", false, false, false, false},
        {"ads removed before it loads", true, true, false, false},
        {"unwanted when the rewarded video loads", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wish for a banner is static and the removal flag is stored, so both outlive a client
        // and are put back before the next case.
        AdManager::IsBannerShowing = true;
        AdManager::SetIsRemoveAds(false);
        FreshNetwork();
        MainAdsManager client(Facade());
        client.InitMainAds(Infor());
        if (c.removeAdsAfterRequest)
            AdManager::SetIsRemoveAds(true);
        AdManager::IsBannerShowing = c.bannerWanted;
        // The banner is shown or hidden when its load finishes, by what holds at that moment and
        // not at the time of the request.
        Net().FinishLoad(AdFormat::Banner, true);
        // Changes the flag without calling HideBanner, so the banner is still up; when the
        // rewarded video loads, the client looks at the flag again and takes the banner down.
        if (c.hideBeforeRewardLoads)
            AdManager::IsBannerShowing = false;
        Net().FinishLoad(AdFormat::RewardedVideo, true);
        EXPECT_TRUE(client.IsBannerLoaded());
        EXPECT_EQ(Net().IsBannerVisible(), c.visibleAtEnd);
    }
}

TEST_F(AdsTest, FacadeBannerSwitches) {
    Start();
    // Hiding before the load finishes is remembered in the flag, so the banner arrives hidden and
    // waits for ShowBanner.
    ads->HideBanner();
    EXPECT_FALSE(AdManager::IsBannerShowing);
    Net().FinishLoad(AdFormat::Banner, true);
    EXPECT_FALSE(Net().IsBannerVisible());
    ads->ShowBanner();
    EXPECT_TRUE(AdManager::IsBannerShowing);
    EXPECT_TRUE(Net().IsBannerVisible());
    ads->HideBanner();
    EXPECT_FALSE(Net().IsBannerVisible());
}

TEST_F(AdsTest, ShowBannerBeforeItLoadedRequestsANewOne) {
    Start();
    Net().FinishLoad(AdFormat::Banner, false);
    ads->ShowBanner();
    EXPECT_EQ(Net().LoadCount(AdFormat::Banner), 2);
    EXPECT_FALSE(Net().IsBannerVisible());
}

}  // namespace
