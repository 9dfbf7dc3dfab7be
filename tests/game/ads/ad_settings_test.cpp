/*
 * Checks how ad settings load, both from the packaged assets and from small JSON records or a
 * missing folder. LoadAdSettings finds its assets through the app's services, so a test must set
 * that pointer before calling it. Problems show up as logged errors next to usable defaults, which
 * is why the tests inspect the log as well as the values.
 */
#include <string>

#include "engine/ads/simulated_ad_settings.h"
#include "engine/assets/json_record.h"
#include "game/ads/AdSettings.h"
#include "tests/game/ads/ads_fixture.h"

namespace {

TEST_F(AdsTest, PackagedAdSettingsHoldBothPlatformsAndTheLegacyController) {
    engine::Assets assets{TUMBLORAX_SOURCE_ASSETS};
    app.Services().assets = &assets;
    const AdSettings settings = LoadAdSettings();
    for (const ApiInfor* infor : {&settings.AndroidApiInfor, &settings.IosApiInfor}) {
        EXPECT_FALSE(infor->AppId.empty());
        EXPECT_FALSE(infor->RewardId.empty());
        EXPECT_FALSE(infor->InterstitialId.empty());
        EXPECT_GT(infor->InterstitialInterval, 0);
        EXPECT_NE(infor->MaxAdContentRating, MaxAdContentRating::None);
    }
    // Equal ids would mean that one platform's record was filled with the other's.
    EXPECT_NE(settings.AndroidApiInfor.AppId, settings.IosApiInfor.AppId);
    EXPECT_FALSE(settings.adControl.rateUrl.empty());
    EXPECT_TRUE(log.At(engine::log::Level::Error).empty());
}

TEST_F(AdsTest, RatingIsReadByNameAndAnUnknownNameSendsNoCap) {
    struct Case {
        const char* json;
        MaxAdContentRating expected;
        bool error;
    };
    for (const Case& c :
         {Case{R"({"MaxAdContentRating": "MA"})", MaxAdContentRating::MA, false},
          Case{R"({"MaxAdContentRating": "None"})", MaxAdContentRating::None, false},
          Case{R"({})", MaxAdContentRating::None, false},
          Case{R"({"MaxAdContentRating": "R18"})", MaxAdContentRating::None, true}}) {
        // Cleared per case, or the error of one case would count for the next.
        log.Clear();
        auto infor = engine::json::ReadRecord<ApiInfor>(c.json, "test");
        // An unknown rating name must not reject the record: it is still returned, with None and
        // an error that names the field.
        ASSERT_TRUE(infor.has_value());
        EXPECT_EQ(infor->MaxAdContentRating, c.expected) << c.json;
        EXPECT_EQ(log.Has(engine::log::Level::Error, "MaxAdContentRating"), c.error) << c.json;
    }
}

TEST_F(AdsTest, MissingAdSettingsLeaveAdsOff) {
    // A folder that does not exist stands for missing assets; the load still returns a record,
    // with rewards off and an empty id.
    engine::Assets empty{std::filesystem::temp_directory_path() / "no-such-assets-for-ads"};
    app.Services().assets = &empty;
    const AdSettings settings = LoadAdSettings();
    EXPECT_FALSE(settings.AndroidApiInfor.IsUseReward);
    EXPECT_TRUE(settings.AndroidApiInfor.AppId.empty());
    EXPECT_TRUE(log.Has(engine::log::Level::Error, "AdSettings"));
}

TEST_F(AdsTest, PackagedSimulatedNetworkSettingsLoad) {
    engine::Assets assets{TUMBLORAX_SOURCE_ASSETS};
    const auto settings = engine::LoadSimulatedAdSettings(assets);
    // At 1.0 each request would be filled, and the no-fill path would go unused in play.
    EXPECT_LT(settings.fillRate, 1.0) << "the packaged network sometimes has no fill";
    EXPECT_EQ(settings.rewardAmount, 25);
    EXPECT_TRUE(log.At(engine::log::Level::Error).empty());
}

}  // namespace
