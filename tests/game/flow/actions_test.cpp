/*
 * Drives the player's actions through the running game: rating, buying and choosing skins,
 * watching a video for coins, settings and closing panels. Each test brings the game to a screen,
 * calls the flow as a button would, and checks the panels, the saved data, the advert network and
 * the opened addresses. Panels change their logical state at once but keep moving for a while, so
 * the tests wait until nothing moves before looking at what a close sets off. Tests that loop over
 * cases within one body end each pass with Kill() when they start the game anew.
 */
#include "engine/ads/ad_events.h"
#include "engine/assets/sprite.h"
#include "engine/scene/image.h"
#include "game/panels/GameOverWatch.h"
#include "game/panels/GradePanel.h"
#include "game/panels/HomePanel.h"
#include "game/panels/LoadingPanel.h"
#include "game/panels/Skin.h"
#include "game/panels/StorePanel.h"
#include "game/share/StorePage.h"
#include "game/skins/SpriteTextureName.h"
#include "tests/game/flow/flow_fixture.h"

namespace {

class ActionsTest : public FlowTest {};

TEST_F(ActionsTest, TheRatingPromptComesEverySeventhCountedRoundUntilThePlayerRates) {
    StartAtHome();
    struct Case {
        int rounds;
        bool opens;
    };
    // The prompt opens at multiples of 7, except at 0, which would otherwise greet a player who
    // has not finished a round.
    for (const Case c : {Case{0, false}, Case{6, false}, Case{7, true}, Case{8, false},
                         Case{14, true}, Case{21, true}}) {
        SCOPED_TRACE(c.rounds);
        data->m_GradeTimer = c.rounds;
        EXPECT_FALSE(flow->Grade());
        EXPECT_EQ(ui->m_Grade->UIState(), c.opens);
        // The line is logged with the round count whether or not the prompt opens, as the case
        // with 6 rounds shows.
        EXPECT_TRUE(log.Has(engine::log::Level::Info, "레이트창 " + std::to_string(c.rounds)));
        // Called even when nothing opened, so that the next case starts with the prompt closed.
        ui->CloseGradlePanel(nullptr, 0);
        ASSERT_TRUE(RunUntil([&] { return NothingMoves(); }));
    }
    flow->GradeGame(3);
    EXPECT_TRUE(data->Grade());
    // 28 is a multiple of 7 and would open the prompt, so a closed one here is due to the rating
    // just given.
    data->m_GradeTimer = 28;
    flow->Grade();
    EXPECT_FALSE(ui->m_Grade->UIState());
}

TEST_F(ActionsTest, TheSeventhRoundEndingOpensTheRatingPromptOverGameOver) {
    StartPlaying();
    // The ending round is counted before the check, so 6 becomes 7 and the prompt is due.
    data->m_GradeTimer = 6;
    flow->GameOver();
    ASSERT_TRUE(RunUntilStill(FlowScreen::GameOver));
    EXPECT_TRUE(ui->m_Grade->UIState());
    EXPECT_EQ(data->GradeTimer(), 7);
}

// Play again or Home tapped while game over still comes in: the next screen gets no rating
// prompt nor interstitial over it, and the prompt that was due comes at the next game over.
TEST_F(ActionsTest, LeavingGameOverBeforeItIsInBringsNothingOverTheNextScreen) {
    store.SetInt("AD", 1);
    for (const bool home : {false, true}) {
        SCOPED_TRACE(home);
        // Wiped so that the second pass does not inherit the first one's saved values. That
        // removes the AD entry as well, so it is written again before the game starts.
        store.DeleteAll();
        store.SetInt("AD", 1);
        StartPlaying();
        FillAds();
        data->m_GradeTimer = 6;
        flow->GameOver();
        // Two frames start the game-over entrance without finishing it; the assertion guards this,
        // since the test proves nothing once the screen has settled.
        RunFrames(2);
        ASSERT_FALSE(NothingMoves()) << "game over is still coming in";
        const int interstitials = Interstitials();
        if (home)
            flow->GameHome();
        else
            flow->GameRestart();
        // Long enough for a prompt or advert still waiting on the abandoned game over to appear
        // over the new screen.
        RunSeconds(3);
        EXPECT_FALSE(ui->m_Grade->UIState());
        EXPECT_EQ(Interstitials(), interstitials);
        if (home)
            flow->GameStart(0);
        ASSERT_TRUE(RunUntil([&] { return board->State() == GameState::StartWait; }));
        // Leaving the first game over early must not use up the prompt, so the very next game over
        // has to show it.
        flow->GameOver();
        ASSERT_TRUE(RunUntilStill(FlowScreen::GameOver));
        EXPECT_TRUE(ui->m_Grade->UIState()) << "the prompt due at the seventh round";
        Kill();
    }
}

TEST_F(ActionsTest, HighRatingsOpenTheStorePageOnlyOnceThePromptHasClosed) {
    struct Case {
        int stars;
        bool opensPage;
    };
    for (const Case c : {Case{1, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
        SCOPED_TRACE(c.stars);
        // Addresses are counted from here, since the device list may already hold some from
        // earlier cases.
        const size_t opened = device.OpenedUrls().size();
        StartAtHome();
        ui->OpenGradlePanel(nullptr, 0);
        ASSERT_TRUE(RunUntil([&] { return NothingMoves(); }));
        flow->GradeGame(c.stars);
        EXPECT_TRUE(log.Has(engine::log::Level::Info, "평가하기"));
        EXPECT_FALSE(ui->m_Grade->UIState());
        // The prompt already counts as closed, yet the page must wait until its closing motion
        // ends, so nothing is opened at this point.
        EXPECT_EQ(device.OpenedUrls().size(), opened);
        ASSERT_TRUE(RunUntil([&] { return NothingMoves(); }));
        ASSERT_EQ(device.OpenedUrls().size(), opened + (c.opensPage ? 1 : 0));
        if (c.opensPage) {
            EXPECT_EQ(device.OpenedUrls().back(), StorePageAddress());
        }
        Kill();
    }
}

TEST_F(ActionsTest, APurchaseNeedsTheWholePrice) {
    struct Case {
        int coins;
        bool bought;
        int coinsAfter;
    };
    // One coin short of the price, then exactly the price. The refused case goes first because
    // only MONEY is rewritten between cases, and a bought skin could carry over.
    for (const Case c : {Case{99, false, 99}, Case{100, true, 0}}) {
        SCOPED_TRACE(c.coins);
        store.SetInt("MONEY", c.coins);
        StartAtHome();
        flow->GameStore();
        ASSERT_TRUE(RunUntil([&] { return NothingMoves(); }));
        flow->UnlockSkin(SkinType::NEON, 100);
        EXPECT_EQ(data->Money(), c.coinsAfter);
        EXPECT_EQ(data->SkinState(SkinType::NEON), c.bought);
        // Buying also puts the skin on; a refusal leaves the one in use.
        EXPECT_EQ(data->UseSkinType(), c.bought ? SkinType::NEON : SkinType::NOTEBOOK);
        // The not-enough-coins hint shows only for the refused purchase.
        EXPECT_EQ(ui->m_Store->m_Hit->ActiveSelf(), !c.bought);
        // A purchase is a moment: the store stays, the card swells and its in-use badge takes
        // the buy button's place; then the store goes.
        EXPECT_TRUE(ui->m_Store->UIState());
        const Skin& card = *ui->m_Store->m_SkinList.at(SkinType::NEON);
        EXPECT_EQ(card.m_InUse->ActiveSelf(), c.bought);
        EXPECT_FALSE(card.m_Use->ActiveSelf()) << "the skin in use has no Use button";
        RunSeconds(0.15f);
        EXPECT_EQ(card.Owner().LocalScale().x > 1.05f, c.bought);
        // With the 0.15 s already run this stops 0.15 s before the unlock moment ends, so the
        // store must still be open.
        RunSeconds(GameManager::kUnlockMomentSeconds - 0.3f);
        EXPECT_TRUE(ui->m_Store->UIState());
        // After a purchase this waits for the store to close; after a refusal it expects the store
        // to stay open and merely settle.
        EXPECT_TRUE(RunUntil([&] { return ui->m_Store->UIState() != c.bought && NothingMoves(); }));
        EXPECT_FLOAT_EQ(card.Owner().LocalScale().x, 1);
        Kill();
    }
}

// The object is part of a store card made from the template.
bool OnACard(const engine::SceneObject& object) {
    // Climbs from the object to the nearest ancestor with a Skin, itself included. That one
    // decides: it counts only when it sits directly under SkinRoot, so a Skin elsewhere gives
    // false, as does a chain with none.
    for (const engine::SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (o->GetComponent<Skin>() != nullptr)
            return o->Parent() != nullptr && o->Parent()->Name() == "SkinRoot";
    }
    return false;
}

TEST_F(ActionsTest, AChosenSkinSwapsTheSpritesAndIsInUseAfterARestart) {
    store.SetString("UNLOCKSKIN", ":1:4");
    StartAtHome();
    flow->GameStore();
    flow->UseSkin(SkinType::DAY);
    EXPECT_EQ(data->UseSkinType(), SkinType::DAY);
    EXPECT_EQ(flow->m_Type, SkinType::DAY);
    EXPECT_FALSE(ui->m_Store->UIState());
    // Every interface image that the day skin has a picture for shows it now, except on the
    // store cards, whose pictures and buttons are their own skins'.
    int daySprites = 0;
    for (engine::Image* image : app().GetScene().FindComponents<engine::Image>(true)) {
        if (image->sprite == nullptr || OnACard(image->Owner()))
            continue;
        // rfind with position 0 can match only at the very start, so this asks whether the path
        // begins with the folder. Sprites from other folders are neither counted nor reported.
        if (image->sprite->resourcePath.rfind("UI/DAY/", 0) == 0)
            ++daySprites;
        if (image->sprite->resourcePath.rfind("UI/NOTEBOOK/", 0) == 0)
            ADD_FAILURE() << image->Owner().Name() << " kept " << image->sprite->resourcePath;
    }
    // The cards are the exception: each keeps the picture and Use button of the skin it sells,
    // whichever skin is applied.
    for (const auto& [type, card] : ui->m_Store->m_SkinList) {
        const std::string own = "UI/" + std::string(SkinTypeName(type)) + "/";
        for (const engine::Image* image :
             {card->m_Image, card->m_Use->GetComponent<engine::Image>()}) {
            ASSERT_NE(image->sprite, nullptr);
            EXPECT_EQ(image->sprite->resourcePath.rfind(own, 0), 0u)
                << SkinTypeName(type) << "'s card shows " << image->sprite->resourcePath;
        }
    }
    // Guards against a pass by default, in which no image was swapped and none kept a notebook
    // path either.
    EXPECT_GT(daySprites, 0);
    // After the restart both the saved choice and the skin applied to the flow must be the chosen
    // one.
    Restart();
    EXPECT_EQ(data->UseSkinType(), SkinType::DAY);
    EXPECT_EQ(flow->m_Type, SkinType::DAY);
}

TEST_F(ActionsTest, UsingTheSkinAlreadyAppliedOnlyClosesTheStore) {
    StartAtHome();
    const SkinType applied = flow->m_Type;
    flow->GameStore();
    ASSERT_TRUE(ui->m_Store->UIState());
    flow->UseSkin(applied);
    EXPECT_FALSE(ui->m_Store->UIState());
    EXPECT_EQ(data->UseSkinType(), applied);
    // A skin not owned is not applied either.
    flow->UseSkin(SkinType::OuterSpace);
    EXPECT_EQ(data->UseSkinType(), applied);
}

TEST_F(ActionsTest, AVideoForCoinsPaysTwentyFiveOnlyWhenItReportsSuccess) {
    StartAtHome();
    FillAds();
    const int coins = data->Money();
    flow->OnClickOpenWatch();
    ASSERT_TRUE(network.IsOnScreen(engine::AdFormat::RewardedVideo));
    // Closed without a reward being reported, so the coins must not change.
    network.Close(engine::AdFormat::RewardedVideo);
    RunFrames(2);
    EXPECT_EQ(data->Money(), coins);

    // The video just shown is spent, so another has to finish loading before the button can open
    // one.
    ASSERT_TRUE(
        RunUntil([&] { return network.FinishLoad(engine::AdFormat::RewardedVideo, true); }, 5));
    flow->OnClickOpenWatch();
    // The reward is reported while the video is still on screen, and the coins are checked after
    // it has closed.
    network.PayReward();
    network.Close(engine::AdFormat::RewardedVideo);
    RunFrames(2);
    EXPECT_EQ(data->Money(), coins + GameManager::WatchVideoMoney);
    EXPECT_FALSE(ui->m_Home->m_WatchMoneyBtn->ActiveSelf());
    RunSeconds(2);
    // Checked again two seconds later against the plain number: this catches a second payment as
    // well as a changed constant.
    EXPECT_EQ(data->Money(), coins + 25);
}

TEST_F(ActionsTest, WithNoVideoTheWatchNoticeOpensOverHome) {
    StartAtHome();
    ASSERT_FALSE(AdManager::Instance()->IsRewardLoaded());
    flow->OnClickOpenWatch();
    EXPECT_TRUE(ui->m_gameOverWatch->UIState());
    // The notice is not a screen: home is still the current panel and closes alone.
    EXPECT_TRUE(ui->UIState());
    int closed = 0;
    // Home is the one panel that counts as open, so the callback runs once and the notice stays
    // up.
    ui->CloseCurrentPanel([&] { ++closed; }, 0);
    ASSERT_TRUE(RunUntil([&] { return NothingMoves(); }));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ui->m_gameOverWatch->UIState());
    EXPECT_FALSE(ui->UIState());
}

TEST_F(ActionsTest, SettingsSwitchesChangeTheStoreValuesInMemory) {
    StartAtHome();
    flow->GameNoAudio();
    flow->GameNOPhoneShake();
    EXPECT_FALSE(data->Audio());
    EXPECT_FALSE(data->PhoneShake());
    flow->GameAudio();
    flow->GamePhoneShake();
    EXPECT_TRUE(data->Audio());
    EXPECT_TRUE(data->PhoneShake());
    flow->AdBlock(false);
    // The argument is the reverse of the stored value: blocking adverts makes AD() false.
    EXPECT_TRUE(data->AD());
    flow->AdBlock(true);
    EXPECT_FALSE(data->AD());
}

TEST_F(ActionsTest, CloseCurrentPanelClosesEveryOpenPanelAndRunsTheCallbackForEach) {
    StartAtHome();
    flow->GameStore();
    ASSERT_TRUE(RunUntil([&] { return NothingMoves(); }));
    std::vector<std::string> closedWhileOpen;
    ui->CloseCurrentPanel([&] { closedWhileOpen.push_back("closed"); }, 0);
    // Both panels report closed at once, while the callbacks are counted only after the motion has
    // ended.
    EXPECT_FALSE(ui->IsHomeState());
    EXPECT_FALSE(ui->m_Store->UIState());
    ASSERT_TRUE(RunUntil([&] { return NothingMoves(); }));
    // Home stays open beneath the store, so there are two panels and two callbacks.
    EXPECT_EQ(closedWhileOpen.size(), 2u);
    // With nothing open the callback never runs.
    ui->CloseCurrentPanel([&] { closedWhileOpen.push_back("none open"); }, 0);
    RunSeconds(1);
    EXPECT_EQ(closedWhileOpen.size(), 2u);
}

TEST_F(ActionsTest, TheLoadingCoverDoesNotCountAsAnOpenPanel) {
    StartPlaying();
    int videos = 0;
    // The callback must run even though the cover is not reported as an open panel, so code that
    // waits on UIState() will not notice the cover.
    ui->ShowLoading([&] { ++videos; }, 0);
    EXPECT_FALSE(ui->UIState());
    ASSERT_TRUE(RunUntil([&] { return videos == 1; }));
}

}  // namespace
