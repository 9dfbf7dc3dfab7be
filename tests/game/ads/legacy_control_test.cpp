/*
 * Drives adControl against the scripted network, in-memory store and headless device of AdsTest,
 * and checks what it stores, loads, shows and logs; the last test checks the pointer picture of
 * myControl instead. A test places a controller, which takes it through its creation step and
 * first frame, then plays the network's part by finishing loads, paying and closing, and reads the
 * counters back. The controllers share the static adControl::adControlS: while one is registered
 * there a newcomer removes itself, so a test that wants a second one must first destroy the first
 * and run a frame.
 */
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/input/input.h"
#include "engine/scene/image.h"
#include "game/unreached/SoftwareCursor.h"
#include "game/unreached/adControl.h"
#include "game/unreached/myControl.h"
#include "tests/game/ads/ads_fixture.h"

namespace {

using engine::AdFormat;

class LegacyControlTest : public AdsTest {
  protected:
    // Places the controller (its creation step runs at once) and runs its first frame.
    adControl& Place(bool dataReset = false) {
        // A second call within one test keeps the same network, so its counters and loads carry
        // on.
        if (!network)
            FreshNetwork();
        engine::SceneObject& object = app.GetScene().CreateObject("serviceManager");
        auto& control = object.AddComponent<adControl>();
        control.dataReset = dataReset;  // read by the creation step of a scene-built controller
        control.appId = "legacy-app";
        control.rewardId = "legacy-reward";
        control.bannerId = "legacy-banner";
        control.interstitialId = "legacy-full";
        control.backupVideoAdsId = "legacy-video";
        // The ids are assigned after the creation step but before this frame, which is where the
        // first loads read them.
        Frames(1);
        return control;
    }
    // A scene-built controller: settings in place before its creation step.
    adControl& PlaceBuilt(bool dataReset) {
        FreshNetwork();
        engine::SceneObject& object = app.GetScene().CreateObject("serviceManager");
        // An inactive object holds back the creation step, so dataReset is already set when
        // SetActive(true) runs it.
        object.SetActive(false);
        auto& control = object.AddComponent<adControl>();
        control.dataReset = dataReset;
        control.rewardId = "legacy-reward";
        object.SetActive(true);
        Frames(1);
        return control;
    }
    void TearDown() override {
        // Frees objects whose destruction is still pending, such as a refused second controller,
        // while the network is still installed; the base class then takes the network away.
        app.GetScene().FlushDestroyed();
        AdsTest::TearDown();
    }
};

TEST_F(LegacyControlTest, FirstLaunchCreatesTheKeysAndLaterLaunchesKeepThem) {
    Place();
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(store.GetInt("noAds", -1), 0);
    EXPECT_EQ(store.GetInt("adCount", -1), 0);
    store.SetInt("noAds", 3);
    store.SetInt("adCount", 5);
    adControl::adControlS->Owner().GetScene().Destroy(adControl::adControlS->Owner());
    // Destruction is deferred to the frame, and only then is adControlS null; without this the
    // next Place() would add a controller that removes itself.
    Frames(1);
    EXPECT_EQ(adControl::adControlS, nullptr);
    Place();
    EXPECT_EQ(store.GetInt("noAds", -1), 3);
    EXPECT_EQ(store.GetInt("adCount", -1), 5);
}

TEST_F(LegacyControlTest, StartLoadsEverythingWhenAdsAreOn) {
    Place();
    EXPECT_EQ(Net().InitializedAppIds(), std::vector<std::string>{"legacy-app"});
    EXPECT_EQ(Net().LoadCount(AdFormat::RewardedVideo), 1);
    EXPECT_EQ(Net().LoadCount(AdFormat::Banner), 1);
    EXPECT_EQ(Net().LoadCount(AdFormat::Interstitial), 1);
    EXPECT_EQ(Net().VideoGameId(), "legacy-video");
    EXPECT_TRUE(log.Has(engine::log::Level::Info, "banner"));
}

TEST_F(LegacyControlTest, NoAdsLoadsOnlyTheRewardedVideoAndShowsNothingElse) {
    // Must be stored before the controller is placed, since the loads checked below are decided by
    // the end of its first frame.
    store.SetInt("noAds", 1);
    adControl& control = Place();
    EXPECT_EQ(Net().LoadCount(AdFormat::RewardedVideo), 1);
    EXPECT_EQ(Net().LoadCount(AdFormat::Banner), 0);
    EXPECT_EQ(Net().LoadCount(AdFormat::Interstitial), 0);
    EXPECT_FALSE(Net().IsInitialized());
    control.RequestInterstitial();
    Net().FinishLoad(AdFormat::Interstitial, true);
    // Seven calls are enough to show an interstitial when ads are on, so a count of 0 is down to
    // noAds.
    for (int i = 0; i < 7; ++i)
        control.ShowInterstitial();
    EXPECT_EQ(control.adCount, 0) << "requests are not even counted";
    EXPECT_EQ(Net().ShowCount(AdFormat::Interstitial), 0);
    control.RequestBanner();
    Net().FinishLoad(AdFormat::Banner, true);
    control.HideBanner();
    control.ShowBanner();
    EXPECT_FALSE(Net().IsBannerVisible());
}

TEST_F(LegacyControlTest, OnlyTheSeventhInterstitialRequestShows) {
    adControl& control = Place();
    Net().FinishLoad(AdFormat::Interstitial, true);
    std::vector<int> showsAfter;
    for (int i = 0; i < 14; ++i) {
        control.ShowInterstitial();
        showsAfter.push_back(Net().ShowCount(AdFormat::Interstitial));
        // Completes the load that follows a show, so that the fourteenth request finds an
        // interstitial ready; with nothing loaded it would go to the second network.
        Net().FinishLoad(AdFormat::Interstitial, true);
    }
    // Entry i is the total after request i + 1: the first show appears at index 6, the second at
    // index 13. The three loads are the one at the start plus one after each of the two shows.
    EXPECT_EQ(showsAfter, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(Net().LoadCount(AdFormat::Interstitial), 3) << "a new one after each show";
}

TEST_F(LegacyControlTest, SeventhRequestWithNothingLoadedFallsBackToTheSecondNetwork) {
    adControl& control = Place();
    Net().FinishLoad(AdFormat::Interstitial, false);
    Net().SetPlacementReady("video", true);
    for (int i = 0; i < 7; ++i)
        control.ShowInterstitial();
    EXPECT_TRUE(log.Has(engine::log::Level::Info, "NOT Loaded Interstitial"));
    EXPECT_EQ(Net().VideoShows(), std::vector<std::string>{"video"});
    // The failed load was already finished, so a load in progress here is a new one, asked for by
    // the seventh request.
    EXPECT_TRUE(Net().IsLoading(AdFormat::Interstitial));
}

TEST_F(LegacyControlTest, ViewRewardVideoWithNothingAnywhereShowsNothing) {
    adControl& control = Place();
    Net().FinishLoad(AdFormat::RewardedVideo, false);
    control.ViewRewardVideo();
    EXPECT_TRUE(log.Has(engine::log::Level::Info, "Ad is Not Loaded"));
    EXPECT_TRUE(log.Has(engine::log::Level::Info, "AD FAIL"));
    EXPECT_EQ(Net().ShowCount(AdFormat::RewardedVideo), 0);
    EXPECT_TRUE(Net().VideoShows().empty());
    // One load from the first frame and one from the failed view.
    EXPECT_EQ(Net().LoadCount(AdFormat::RewardedVideo), 2) << "asked to load again";
}

TEST_F(LegacyControlTest, ViewRewardVideoPlaysAndReloadsAfterTheClose) {
    adControl& control = Place();
    Net().FinishLoad(AdFormat::RewardedVideo, true);
    control.ViewRewardVideo();
    EXPECT_TRUE(log.Has(engine::log::Level::Info, "View Ad"));
    Net().PayReward();
    Net().Close(AdFormat::RewardedVideo);
    EXPECT_TRUE(log.Has(engine::log::Level::Info, "OnAdRewarded"));
    EXPECT_TRUE(log.Has(engine::log::Level::Info, "OnAdClosed"));
    // The first load was used up by the view; the second is requested once the video closes.
    EXPECT_EQ(Net().LoadCount(AdFormat::RewardedVideo), 2);
}

TEST_F(LegacyControlTest, TestRequestsNameTheSimulatorAndTheDevice) {
    adControl& control = Place();
    // The load of the first frame was requested before isTest was set, so the test looks at the
    // last recorded load, the one LoadReward makes.
    control.isTest = true;
    control.deviceId = "device-7";
    Net().FinishLoad(AdFormat::RewardedVideo, false);
    control.LoadReward();
    EXPECT_EQ(Net().Loads().back().request.testDevices,
              (std::vector<std::string>{"SIMULATOR", "device-7"}));
}

TEST_F(LegacyControlTest, DataResetErasesEveryStoredValue) {
    store.SetInt("MAXSCORE", 4096);
    store.SetString("Localization_Key", "English");
    // Place() would set the flag too late for the creation step, and the old values would survive.
    PlaceBuilt(true);
    EXPECT_FALSE(store.HasKey("MAXSCORE"));
    EXPECT_FALSE(store.HasKey("Localization_Key"));
    // Reading 0 and not -1 shows that the erase comes before the keys are created, not after.
    EXPECT_EQ(store.GetInt("noAds", -1), 0) << "then the first-launch keys";
}

TEST_F(LegacyControlTest, ASecondControllerRemovesItself) {
    adControl& first = Place();
    engine::SceneObject& other = app.GetScene().CreateObject("other");
    other.AddComponent<adControl>();
    // No frame has run, so the removal happens within AddComponent itself; the object is only
    // marked and stays readable until destroyed objects are flushed.
    EXPECT_TRUE(other.IsDestroyed());
    EXPECT_EQ(adControl::adControlS, &first);
}

TEST_F(LegacyControlTest, ExampleReachesTheServiceManagersController) {
    adControl& control = Place();
    for (int i = 0; i < 3; ++i)
        control.example();
    // Three calls stay below the seventh, so this sees the plain count with no show involved.
    EXPECT_EQ(control.adCount, 3);
}

TEST_F(LegacyControlTest, RateCheckOpensTheStorePage) {
    adControl& control = Place();
    control.rateUrl = "https://store.example.com/details?id=x";
    control.rateCheck();
    EXPECT_EQ(device.OpenedUrls(),
              std::vector<std::string>{"https://store.example.com/details?id=x"});
}

TEST_F(LegacyControlTest, CKeyTogglesTheCursor) {
    Place();
    ASSERT_TRUE(app.GetInput().CursorVisible());
    app.GetInput().QueueKeyDown("c");
    Frames(1);
    EXPECT_FALSE(app.GetInput().CursorVisible());
    // Each queued key-down toggles once, in the frame that handles it; no key-up is needed between
    // the two.
    app.GetInput().QueueKeyDown("c");
    Frames(1);
    EXPECT_TRUE(app.GetInput().CursorVisible());
}

// Uses the base fixture, as the cursor needs neither a controller nor an ad network.
TEST_F(AdsTest, CustomCursorFollowsThePointerWithItsHotSpot) {
    auto picture = std::make_shared<engine::Sprite>();
    picture->width = 32;
    picture->height = 48;
    auto& control = app.GetScene().CreateObject("cursor").AddComponent<myControl>();
    control.cursorTexture = picture;
    control.hotSpot = {4, 6};
    // Pointer events are queued in screen coordinates, while the positions checked below are on
    // the canvas.
    app.GetInput().QueuePointerMove(app.GetInput().Screen().CanvasToScreen({100, 200}));
    Frames(2);
    engine::SceneObject* cursor = app.GetScene().Find(SoftwareCursor::kObjectName);
    ASSERT_NE(cursor, nullptr);
    // Top-left corner of the picture at (100 - 4, 200 + 6): its centre 16 right, 24 down of it.
    EXPECT_FLOAT_EQ(cursor->LocalPosition().x, 100 - 4 + 16);
    // Canvas y grows upwards, so the hot spot's 6 is added and half the height of 48 taken off:
    // the centre is at (112, 182).
    EXPECT_FLOAT_EQ(cursor->LocalPosition().y, 200 + 6 - 24);
    EXPECT_EQ(cursor->GetComponent<engine::Image>()->sprite, picture);
    app.GetInput().SetCursorVisible(false);
    Frames(1);
    // Hiding the cursor keeps its object in the scene and makes the picture fully transparent.
    EXPECT_EQ(cursor->GetComponent<engine::Image>()->color.a, 0.0f);
}

}  // namespace
