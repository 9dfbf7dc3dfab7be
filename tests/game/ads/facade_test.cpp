/*
 * Tests the ads facade through its public calls, with one scripted network standing behind both
 * the main and the second provider. A test starts the facade, feeds it load results or placement
 * readiness, asks for an ad, and reads which provider was used and when the caller was answered.
 * The choice depends on the platform, on whether a backup id was set, and on what is ready. The
 * facade is a singleton and the remove-ads flag lives in the store, so a test that starts several
 * facades must clean up between them.
 */
#include <string>
#include <vector>

#include "game/ads/BackupVideoAdsManager.h"
#include "tests/game/ads/ads_fixture.h"

namespace {

using engine::AdFormat;
using engine::ShowResult;

// Adds a second-network id to the fixture's record, which makes the facade start that network too.
// The id ends in \r\n and only the \r is stripped, so the network receives it with the \n still
// on.
ApiInfor WithBackup() {
    auto infor = AdsTest::Infor();
    infor.BackupVideoId = "video-game\r\n";
    return infor;
}

// Exactly 1 means removed: a missing key, 0 and 2 all read as false.
TEST_F(AdsTest, IsRemoveAdsReadsTheStoredFlag) {
    struct Case {
        std::optional<int> stored;
        bool expected;
    };
    for (const Case& c :
         {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, false}}) {
        store.DeleteAll();
        if (c.stored)
            store.SetInt("IsRemoveAds", *c.stored);
        EXPECT_EQ(AdManager::IsRemoveAds(), c.expected) << c.stored.value_or(-1);
    }
    AdManager::SetIsRemoveAds(true);
    EXPECT_EQ(store.GetInt("IsRemoveAds", -1), 1);
    AdManager::SetIsRemoveAds(false);
    EXPECT_EQ(store.GetInt("IsRemoveAds", -1), 0);
}

TEST_F(AdsTest, ShowFullCallsBackOnceAndShowsNothingWhenAdsAreOffOrInTheDevelopmentHost) {
    struct Case {
        const char* platform;
        bool removeAds;
        bool shows;
    };
    for (const Case& c : {Case{"Android", true, false}, Case{"Windows", false, false},
                          Case{"macOS", false, false}, Case{"Linux", false, true}}) {
        SCOPED_TRACE(c.platform);
        store.DeleteAll();
        device.SetPlatformName(c.platform);
        Start();
        Net().FinishLoad(AdFormat::Interstitial, true);
        // Set after the load, with the store cleared before Start, so an interstitial is in stock
        // when ShowFull runs. Set earlier, the flag would stop the load and the lack of a show
        // would prove little.
        AdManager::SetIsRemoveAds(c.removeAds);
        // Windows and macOS count as the development host; Linux does not, so ads show there.
        EXPECT_EQ(AdManager::IsEditor(),
                  std::string(c.platform) != "Android" && std::string(c.platform) != "Linux");
        int calls = 0;
        ads->ShowFull([&] { ++calls; });
        EXPECT_EQ(Net().ShowCount(AdFormat::Interstitial), c.shows ? 1 : 0);
        if (c.shows) {
            Net().Close(AdFormat::Interstitial);
            Frames(1);
        }
        Frames(2);
        EXPECT_EQ(calls, 1);
        // The old facade must be gone before the next Start, or the new one would find it and
        // remove itself. TearDown then uninstalls the network before Start builds another; when it
        // runs again at the test's end it only resets empty optionals.
        app.GetScene().Destroy(ads->Owner());
        Frames(1);
        TearDown();
    }
}

TEST_F(AdsTest, SecondNetworkPlaysWhenTheMainNetworkHasNoVideo) {
    Start(WithBackup());
    EXPECT_EQ(Net().VideoGameId(), "video-game\n");
    EXPECT_FALSE(Net().VideoTestMode());
    Net().FinishLoad(AdFormat::RewardedVideo, false);
    EXPECT_FALSE(ads->IsRewardLoaded());
    Net().SetPlacementReady("video", true);
    Net().SetPlacementReady("rewardedVideo", true);
    EXPECT_TRUE(ads->IsRewardLoaded());
    Completion done;
    ads->ShowReward(Record(done));
    EXPECT_EQ(Net().VideoShows(), std::vector<std::string>{"rewardedVideo"});
    EXPECT_EQ(Net().ShowCount(AdFormat::RewardedVideo), 0);
    Net().FinishVideo(ShowResult::Finished);
    EXPECT_EQ(done.results, std::vector<bool>{true});
}

// A skipped or failed second-network video pays nothing but still answers, so a continue
// offer waiting on it moves on.
TEST_F(AdsTest, SecondNetworkResultsCompleteTheCaller) {
    struct Case {
        ShowResult result;
        bool success;
        engine::log::Level level;
        const char* line;
    };
    const std::vector<Case> cases{
        {ShowResult::Finished, true, engine::log::Level::Info, "The ad was successfully shown."},
        {ShowResult::Skipped, false, engine::log::Level::Info,
         "The ad was skipped before reaching the end."},
        {ShowResult::Failed, false, engine::log::Level::Error, "The ad failed to be shown."},
    };
    Start(WithBackup());
    Net().FinishLoad(AdFormat::RewardedVideo, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Net().SetPlacementReady("video", true);
        Net().SetPlacementReady("rewardedVideo", true);
        Completion done;
        ads->ShowReward(Record(done));
        Net().FinishVideo(c.result);
        EXPECT_EQ(done.results, std::vector<bool>{c.success});
        EXPECT_TRUE(log.Has(c.level, c.line));
    }
}

// IsRewardLoaded is satisfied by the "video" placement, but ShowReward plays "rewardedVideo", so a
// true answer does not promise a show. The caller is then told false on the next frame.
TEST_F(AdsTest, RewardedPlacementMissingWhileTheDefaultIsReadyStillAnswersFalse) {
    Start(WithBackup());
    Net().FinishLoad(AdFormat::RewardedVideo, false);
    Net().SetPlacementReady("video", true);
    ASSERT_TRUE(ads->IsRewardLoaded());
    Completion done;
    ads->ShowReward(Record(done));
    EXPECT_TRUE(log.Has(engine::log::Level::Warning, "Video is unavaiable!"));
    EXPECT_TRUE(done.results.empty()) << "answered from the frame loop, not inside the call";
    Frames(1);
    EXPECT_EQ(done.results, std::vector<bool>{false});
    EXPECT_TRUE(Net().VideoShows().empty());
}

TEST_F(AdsTest, WithoutABackupIdOnlyTheMainNetworkCounts) {
    Start();
    EXPECT_EQ(ads->BackupVideo, nullptr);
    EXPECT_FALSE(Net().IsInitialized());
    Net().SetPlacementReady("video", true);
    EXPECT_FALSE(ads->IsRewardLoaded());
    Net().FinishLoad(AdFormat::RewardedVideo, true);
    EXPECT_TRUE(ads->IsRewardLoaded());
}

TEST_F(AdsTest, DevelopmentHostAsksOnlyTheSecondNetwork) {
    device.SetPlatformName("Windows");
    Start(WithBackup());
    Net().FinishLoad(AdFormat::RewardedVideo, true);
    EXPECT_FALSE(ads->IsRewardLoaded()) << "the main network's video is not offered";
    Net().SetPlacementReady("video", true);
    Net().SetPlacementReady("rewardedVideo", true);
    ASSERT_TRUE(ads->IsRewardLoaded());
    ads->ShowReward(nullptr);
    EXPECT_EQ(Net().VideoShows(), std::vector<std::string>{"rewardedVideo"});
    EXPECT_EQ(Net().ShowCount(AdFormat::RewardedVideo), 0);
}

// The clients start in the first frame, so an earlier request is dropped rather than queued:
// running that frame afterwards still brings no answer.
TEST_F(AdsTest, ShowRewardBeforeTheFirstFrameDoesNothing) {
    Facade();
    Completion done;
    EXPECT_FALSE(ads->IsRewardLoaded());
    ads->ShowReward(Record(done));
    Frames(1);
    EXPECT_TRUE(done.results.empty());
}

TEST_F(AdsTest, ASecondFacadeRemovesItself) {
    Start();
    engine::SceneObject& later = app.GetScene().CreateObject("LaterAdManager");
    later.AddComponent<AdManager>();
    // Read before the next frame, which frees the destroyed object and would leave this reference
    // dangling.
    EXPECT_TRUE(later.IsDestroyed());
    EXPECT_EQ(AdManager::Instance(), ads);
    Frames(1);
    EXPECT_EQ(Net().InitializedAppIds().size(), 1u) << "the removed one starts no clients";
}

TEST_F(AdsTest, FacadeCreatedOnDemandIsConfiguredFromThePackagedTable) {
    engine::Assets assets{TUMBLORAX_SOURCE_ASSETS};
    // The table and the network both have to be in place first: Instance() creates and fills the
    // facade at once, and its loads go out on the first frame.
    app.Services().assets = &assets;
    FreshNetwork();
    AdManager* created = AdManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_FALSE(created->AndroidApiInfor.RewardId.empty());
    Frames(1);
    EXPECT_EQ(Net().LoadCount(AdFormat::RewardedVideo), 1);
    EXPECT_EQ(Net().Loads().back().adUnitId, created->AndroidApiInfor.RewardId);
}

}  // namespace
