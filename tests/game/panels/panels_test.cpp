/*
 * Plays the built game scene on the headless frame loop and checks what the panels show: the load
 * screen, the continue offer, game over, home, the store and the rating prompt. A test starts the
 * game, opens a panel through GameUIManager or a tap, runs a stretch of frames and then reads
 * labels, positions and active flags. Time passes only while frames run, at 30 a second, so the
 * order of opening, waiting and reading matters. Conditions given to RunUntil are evaluated before
 * each frame, and several tests put their checks there to watch a whole transition.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/input/button.h"
#include "engine/scene/image.h"
#include "engine/scene/text_label.h"
#include "game/board/GamePlayManager.h"
#include "game/feedback/SettingBtns.h"
#include "game/flow/GameManager.h"
#include "game/panels/ContinuePanel.h"
#include "game/panels/GameOverPanel.h"
#include "game/panels/GameOverWatch.h"
#include "game/panels/GradePanel.h"
#include "game/panels/HomePanel.h"
#include "game/panels/LoadPanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/Skin.h"
#include "game/panels/StorePanel.h"
#include "game/skins/ConfigeManager.h"
#include "tests/game/panels/panels_fixture.h"

namespace {

// --- the scene description ---

TEST_F(PanelsTest, SceneBuildsEveryPanelWithoutErrors) {
    Start();
    // The streamed front() is evaluated only when the check fails, which is when the list has an
    // entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The panels have unrelated types, so they are cast to one pointer type to fit in a single
    // list.
    for (const void* panel :
         {static_cast<const void*>(ui->m_Home), static_cast<const void*>(ui->m_Continue),
          static_cast<const void*>(ui->m_Pause), static_cast<const void*>(ui->m_GameOver),
          static_cast<const void*>(ui->m_Store), static_cast<const void*>(ui->m_Grade),
          static_cast<const void*>(ui->m_Loading), static_cast<const void*>(ui->m_Load),
          static_cast<const void*>(ui->m_Pop), static_cast<const void*>(ui->m_Achievement),
          static_cast<const void*>(ui->m_gameOverWatch), static_cast<const void*>(ui->m_Course),
          static_cast<const void*>(ui->m_Ranking), static_cast<const void*>(ui->m_Tips),
          static_cast<const void*>(ui->m_CoinImage)}) {
        EXPECT_NE(panel, nullptr);
    }
    // Every button does something, the store's template buttons included (bound per card).
    for (auto* button : app_.GetScene().FindComponents<engine::Button>(true))
        EXPECT_TRUE(static_cast<bool>(button->onClick)) << button->Owner().Name();
}

TEST_F(PanelsTest, ThirtyThreeDistinctLabelsTakeTheSkinColours) {
    Start();
    ASSERT_EQ(ui->m_textList.size(), 33u);
    // A set drops repeated pointers, so 33 left of 33 means no label is listed twice. The null
    // check is separate because a single null would still count as distinct.
    std::set<engine::TextLabel*> distinct(ui->m_textList.begin(), ui->m_textList.end());
    EXPECT_EQ(distinct.size(), 33u);
    EXPECT_EQ(distinct.count(nullptr), 0u);
    // The list is used by position, so three entries spread over it pin its order: an entry added
    // or removed in front of them shifts them and fails here.
    EXPECT_EQ(ui->m_textList[2], game.play.board->m_ScoreText);
    EXPECT_EQ(ui->m_textList[8], ui->m_Home->m_Money);
    EXPECT_EQ(ui->m_textList[25], ui->m_Pause->m_ScoreText);
    ASSERT_EQ(ui->m_imageList.size(), 1u);
    EXPECT_NE(ui->m_imageList[0], nullptr);
}

// --- load screen ---

// A round of the hard mode says so on the play screen; a normal round does not.
TEST_F(PanelsTest, ThePlayScreenSaysWhenTheRoundIsTheHardMode) {
    StartAtHome();
    engine::SceneObject* tag = app_.GetScene().Root().FindDescendant("HardTag");
    ASSERT_NE(tag, nullptr);
    // The hard round comes first, so the normal round also proves that the tag goes away again.
    // Pausing and returning home ends each pass, so the next GameStart begins from home as a
    // player's would.
    for (const int mode : {1, 0}) {
        GameManager::Instance()->GameStart(mode);
        RunSeconds(1.2f);
        EXPECT_EQ(tag->ActiveInHierarchy(), mode == 1) << "mode " << mode;
        GameManager::Instance()->GamePause();
        RunSeconds(0.8f);
        GameManager::Instance()->PuaseHome();
        RunSeconds(0.8f);
    }
    // The label's text can be read although the tag is inactive after the normal round.
    EXPECT_EQ(tag->FindDescendant("HardTagText")->GetComponent<engine::TextLabel>()->text,
              Text("PLAYHARD"));
}

TEST_F(PanelsTest, LoadScreenCountsDotsThenGivesWayToHome) {
    Start();
    LoadPanel* load = ui->m_Load;
    const std::string base = Text("LOAD");
    std::vector<std::string> shown;
    // Collects the texts in the order they appear, skipping blanks and repeats of the last one, so
    // a text held for many frames counts once. It stops when home starts to open, not when home
    // has come to rest.
    ASSERT_TRUE(RunUntil([&] {
        const std::string text = TextOf(load, "Text");
        if (!text.empty() && (shown.empty() || shown.back() != text))
            shown.push_back(text);
        return ui->m_Home->UIState();
    }));
    // Four entries are needed before indexing. The fourth shows the cycle wrapping from three dots
    // to one.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0], base + ".");
    EXPECT_EQ(shown[1], base + "..");
    EXPECT_EQ(shown[2], base + "...");
    EXPECT_EQ(shown[3], base + ".");
    // The load panel is still active when home opens and turns itself off some frames later.
    EXPECT_TRUE(RunUntil([&] { return !load->Owner().ActiveSelf(); }));
}

// --- transitions ---

// The image of the node `name` in `panel`, when it is drawn this frame at full size and at
// least `alpha` strong.
template <class Panel>
const engine::Image* Opaque(Panel* panel, const char* name, float alpha = 0.99f) {
    engine::SceneObject* object = panel == nullptr ? nullptr : panel->Owner().FindDescendant(name);
    if (object == nullptr || !object->ActiveInHierarchy())
        return nullptr;
    const auto* image = object->GetComponent<engine::Image>();
    const engine::Vec3 scale = object->WorldScale();
    // Any positive scale passes; a scale of 0 counts as not drawn. The default alpha of 0.99
    // leaves room for float rounding at full strength.
    return image != nullptr && image->color.a >= alpha && scale.x > 0 ? image : nullptr;
}

// From the load screen to home, a logo is on screen every frame, where both show it and
// never past the screen's edges, over a full backdrop.
TEST_F(PanelsTest, TheLoadScreenGivesWayToHomeWithoutABareFrame) {
    Start();
    int frames = 0;
    // The checks run inside the condition, so the state before every single frame is tested,
    // including the one before the first frame.
    ASSERT_TRUE(RunUntil([&] {
        ++frames;
        const engine::Image* logo = Opaque(ui->m_Load, "Logo");
        // While the load screen's logo is opaque it is the one measured; home's takes over once
        // that one fades or goes.
        if (logo == nullptr)
            logo = Opaque(ui->m_Home, "Logo");
        EXPECT_NE(logo, nullptr) << "frame " << frames << " shows no logo";
        if (logo != nullptr) {
            // Half the width as drawn: an image 500 wide at scale 1.2 gives 300 and stays within
            // the limit of 320.
            const float half = logo->size.x * logo->Owner().WorldScale().x / 2;
            EXPECT_LE(half, 320) << "frame " << frames;
            // Where home shows its logo (its first move entry's shown value).
            EXPECT_NEAR(logo->Owner().WorldPosition().y,
                        ui->m_Home->m_ShowList.front().m_StartValue.y, 1)
                << "frame " << frames;
        }
        // Either the load backdrop is still at full strength or home is already active behind it.
        // Closing the load screen before activating home would fail here.
        EXPECT_TRUE(Opaque(ui->m_Load, "Bg") != nullptr || ui->m_Home->Owner().ActiveSelf())
            << "frame " << frames;
        return IsOpenAndStill(ui->m_Home);
    }));
}

// From the continue offer to game over, the board is never shown bare: the offer's dimmer
// stays until the game-over backdrop is up.
TEST_F(PanelsTest, TheContinueOfferGivesWayToGameOverWithoutABareBoard) {
    StartAtHome();
    // Home has to go first, as the offer is opened over the board. The second after it lets the
    // offer finish its opening, so the frames counted below belong to the change to game over.
    ui->CloseCurrentPanel(nullptr, 0);
    ui->OpenContinuePanel(nullptr, 0);
    RunSeconds(1);
    GameManager::Instance()->ContinueToGameOver();
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
        ++frames;
        // The dimmer is see-through by design of this check, so 0.6 is enough for it, while the
        // game-over backdrop must be fully opaque before the dimmer may fade.
        EXPECT_TRUE(Opaque(ui->m_Continue, "Dim", 0.6f) != nullptr ||
                    Opaque(ui->m_GameOver, "Bg") != nullptr)
            << "frame " << frames << " shows the bare board";
        return IsOpenAndStill(ui->m_GameOver);
    }));
}

// --- coin roll-ups ---

TEST_F(PanelsTest, HomeRollsCoinsUpAndATapFinishesAtOnce) {
    StartAtHome(1000);
    HomePanel* home = ui->m_Home;
    EXPECT_EQ(home->m_Money->text, "1,000");

    // AddMoney changes the balance and NumAnim rolls the display, so both are called with the same
    // amount. Halfway the number lies strictly between the old and new totals, and after 1.2
    // seconds it has reached 1,025.
    data->AddMoney(25);
    home->NumAnim(25);
    RunSeconds(0.5f);
    const int halfway = home->m_moneyNum;
    EXPECT_GT(halfway, 1005);
    EXPECT_LT(halfway, 1025);
    RunSeconds(0.7f);
    EXPECT_EQ(home->m_Money->text, "1,025");

    data->AddMoney(25);
    home->NumAnim(25);
    // Three frames plus the two of the tap are about 0.17 seconds. The roll above was still
    // unfinished after 0.5 seconds, so only the tap can have brought the number to its end.
    RunFrames(3);
    EXPECT_NE(home->m_Money->text, "1,050");
    TapAt({0, 250});  // on the backdrop, away from every button
    EXPECT_EQ(home->m_Money->text, "1,050");
    EXPECT_FALSE(home->m_isNumAnim);
}

TEST_F(PanelsTest, GameOverDoubleRollUpAndTheTapAfterIt) {
    StartAtHome(1000);
    // Set before the panel opens, because the panel takes its +10 from the board on opening.
    game.play.board->SetGetMoney(10);
    ui->CloseCurrentPanel(nullptr, 0);
    ui->OpenGameOverPanel(nullptr, 0);
    ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_GameOver); }));
    GameOverPanel* over = ui->m_GameOver;
    EXPECT_EQ(over->m_GetMoney->text, "+10");

    // Doubling the round that ended rolls the panel up through the game's own binding.
    data->TakeRoundResult({.score = 0, .coins = 10, .tally = {}});
    // The doubling adds the round's 10 coins once more: the total goes from 1,000 to 1,010 and the
    // gain from +10 to +20.
    data->DoubleMoney();
    RunSeconds(1.5f);
    EXPECT_EQ(over->m_Money->text, "1,010");
    EXPECT_EQ(over->m_GetMoney->text, "+20");

    // The roll-up is over but its flag stays until a tap, which sets the texts once more.
    data->m_Money = 1234;
    // The balance was changed behind the panel's back, so 1,234 can only come from this tap
    // reading it again.
    TapAt({0, 460});
    EXPECT_EQ(over->m_Money->text, "1,234");
    data->m_Money = 999;
    // The first tap cleared the flag, so this one leaves the texts alone and the new 999 does not
    // show.
    TapAt({0, 460});
    EXPECT_EQ(over->m_Money->text, "1,234");
}

// --- continue offer ---

class ContinueTest : public PanelsTest {
  protected:
    void OpenOffer() {
        StartAtHome();
        ui->CloseCurrentPanel(nullptr, 0);
        ui->OpenContinuePanel(nullptr, 0);
        // One frame lets the offer update once, so the timer and labels hold values before a test
        // reads them.
        RunFrames(1);
        offer = ui->m_Continue;
    }
    bool Warning() const { return offer->m_ReturnTimeImage->ActiveSelf(); }
    float BarY() const { return offer->m_TimerImage->Owner().LocalPosition().y; }
    // Null until OpenOffer or the test itself sets it.
    ContinuePanel* offer = nullptr;
};

TEST_F(ContinueTest, CountdownWarnsInTheLastTwoSecondsThenEndsTheRound) {
    OpenOffer();
    EXPECT_TRUE(offer->m_ShowTimer);
    float lastY = BarY();
    // Steps one frame at a time so that no state in between is missed. Three rules hold
    // throughout: the warning is on exactly while the time left is under m_ReturnTime, it stays on
    // once shown, and the bar never rises.
    while (offer->m_ShowTimer) {
        const bool warnedBefore = Warning();
        RunFrames(1);
        // The frame that ends the countdown is left out of the comparisons, since the round is
        // already ending.
        if (!offer->m_ShowTimer)
            break;
        EXPECT_EQ(Warning(), offer->m_Timer < offer->m_ReturnTime) << offer->m_Timer;
        EXPECT_TRUE(!warnedBefore || Warning());
        EXPECT_LE(BarY(), lastY);
        lastY = BarY();
    }
    EXPECT_EQ(BarY(), ContinuePanel::BottumPosY);
    // Nothing here asks for game over; the countdown running out has to cause it.
    EXPECT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_GameOver); }));
    EXPECT_FALSE(offer->UIState());
}

TEST_F(ContinueTest, TheSecondsLeftCountDownInLargeDigitsAndWarnUnderTwo) {
    OpenOffer();
    EXPECT_EQ(offer->m_Seconds->text, "5");
    EXPECT_GE(offer->m_Seconds->fontSize, 72);
    // The digits round up: about 3.5 seconds are left of 5, which shows as 4. With 1.8 left the
    // warning shows 2, and a second later 0.8 shows as 1.
    RunSeconds(1.5f);
    EXPECT_EQ(offer->m_Seconds->text, "4");
    EXPECT_FALSE(Warning());
    RunSeconds(1.7f);  // 1.8 s left
    EXPECT_TRUE(Warning());
    EXPECT_EQ(offer->m_WarningSeconds->text, "2");
    RunSeconds(1);
    EXPECT_EQ(offer->m_WarningSeconds->text, "1");
    // As the time runs out and the offer leaves, the red "1" stays: no "0", no clock digit.
    ASSERT_TRUE(RunUntil([&] {
        EXPECT_TRUE(Warning());
        EXPECT_FALSE(offer->m_Seconds->Owner().ActiveSelf());
        EXPECT_EQ(offer->m_WarningSeconds->text, "1");
        return IsOpenAndStill(ui->m_GameOver);
    }));
}

TEST_F(ContinueTest, WithAdsOffTheOfferIsFreeAndShowsNoVideo) {
    struct Case {
        bool ads;
        const char* subtitle;
        const char* icon;
    } cases[] = {{true, "CONTINUEWATCH", "IconVideo"}, {false, "CONTINUEFREE", "IconPlay"}};
    StartAtHome();
    for (const Case& c : cases) {
        // Set before the offer opens, since that is when its subtitle and icon are chosen. The
        // second pass reuses the same panel, so it also shows that the texts and icon of the first
        // do not stick.
        data->m_AD = c.ads;
        ui->CloseCurrentPanel(nullptr, 0);
        ui->OpenContinuePanel(nullptr, 0);
        RunSeconds(0.5f);
        offer = ui->m_Continue;
        EXPECT_EQ(TextOf(offer, "Subtitle"), Text(c.subtitle));
        const engine::Image* icon = Part(offer, "WatchBtnIcon")->GetComponent<engine::Image>();
        ASSERT_NE(icon->sprite, nullptr);
        // Looks for the name anywhere in the path, so the folder and extension are free to change.
        EXPECT_NE(icon->sprite->resourcePath.find(c.icon), std::string::npos)
            << icon->sprite->resourcePath;
        ui->TimerState(false);
    }
}

TEST_F(ContinueTest, LoadingCoverFreezesTheCountdown) {
    OpenOffer();
    RunSeconds(1);
    ui->ShowLoading(nullptr, 0);
    // The cover needs a frame to take hold; reading the timer earlier would catch one last tick.
    // After that the value must stay exactly the same, and it resumes without being told to once
    // the cover closes.
    RunFrames(1);
    const float frozen = offer->m_Timer;
    RunSeconds(0.3f);
    EXPECT_EQ(offer->m_Timer, frozen);
    RunSeconds(1);  // the cover has closed
    EXPECT_LT(offer->m_Timer, frozen);
}

TEST_F(ContinueTest, WatchNoticeRefusesToOpenOverTheOffer) {
    OpenOffer();
    ui->OpenGameOverWatch(nullptr, 0);
    // Two frames give an opening that was merely delayed the chance to show up.
    RunFrames(2);
    EXPECT_FALSE(ui->m_gameOverWatch->UIState());
    EXPECT_FALSE(ui->m_gameOverWatch->Owner().ActiveSelf());
}

TEST_F(PanelsTest, WatchNoticeOverHomeShowsItsCloseButtonAfterThreeSeconds) {
    StartAtHome();
    GameOverWatch* watch = ui->m_gameOverWatch;
    ui->OpenGameOverWatch(nullptr, 0);
    // 2.9 seconds are 87 frames and the 0.2 below add 6, so the two readings stand on either side
    // of the 90 frames that make three seconds.
    RunSeconds(2.9f);
    EXPECT_TRUE(watch->UIState());
    EXPECT_FALSE(watch->m_close->ActiveSelf());
    // The tip's text, broken into lines that fit the card.
    std::string tip = watch->m_fetchTip->text;
    // Undoes the line breaks, which stand where the table's text has spaces.
    std::replace(tip.begin(), tip.end(), '\n', ' ');
    EXPECT_EQ(tip, Text("WATCHTIP"));
    RunSeconds(0.2f);
    ASSERT_TRUE(watch->m_close->ActiveSelf());
    Tap(watch->m_close);
    EXPECT_FALSE(watch->UIState());
    // The state flips at the tap, but the object stays active until its closing animation is over,
    // so it is waited for separately.
    EXPECT_TRUE(RunUntil([&] { return !watch->Owner().ActiveSelf(); }));
}

// --- settings fold-out and no-ads ---

// Each switch of the fold-out flips its own setting, and the button for the new state takes the
// flipped one's place, leaving the gear free (the next tap on it folds the switches away).
TEST_F(PanelsTest, FoldOutSwitchesFlipSoundAndShakeInPlace) {
    StartAtHome();
    HomePanel* home = ui->m_Home;
    Tap(Part(home, "Setting"));
    // Waits for the switches to unfold; a tap during the move would aim at a position they are
    // leaving.
    RunSeconds(0.6f);
    struct Case {
        const char* on;
        const char* off;
        std::function<bool()> setting;
    } cases[] = {{"Audio", "NOAudio", [this] { return data->Audio(); }},
                 {"Shake", "NOShake", [this] { return data->PhoneShake(); }}};
    for (const Case& c : cases) {
        engine::SceneObject* on = Part(home, c.on);
        ASSERT_TRUE(on->ActiveInHierarchy()) << c.on;
        // Taken before the flip, while the button is still in its place, to compare with its
        // replacement.
        const engine::Vec3 slot = on->WorldPosition();
        EXPECT_TRUE(c.setting());
        Tap(on);
        RunSeconds(0.3f);
        EXPECT_FALSE(c.setting()) << c.on;
        engine::SceneObject* off = Part(home, c.off);
        EXPECT_FALSE(on->ActiveInHierarchy());
        ASSERT_TRUE(off->ActiveInHierarchy()) << c.off;
        EXPECT_EQ(off->WorldPosition().x, slot.x) << c.off;
        // Flips the setting back through the replacement, so both directions are tested and the
        // settings end as they began.
        Tap(off);
        RunSeconds(0.3f);
        EXPECT_TRUE(c.setting()) << c.off;
    }
    Tap(Part(home, "Setting"));
    RunSeconds(0.6f);
    EXPECT_FALSE(home->m_SettingBtns->OpenSetting());
}

TEST_F(PanelsTest, NoAdsConfirmsWithATipAndTheRowClosesUpWithoutIt) {
    StartAtHome();
    HomePanel* home = ui->m_Home;
    engine::SceneObject* skins = Part(home, "StoreBtn");
    engine::SceneObject* rank = Part(home, "RankBtn");
    // Remembered before the button goes, to show that the row really moved.
    const float skinsX = skins->LocalPosition().x;
    Tap(Part(home, "NoAdsBtn"));
    RunSeconds(0.5f);
    EXPECT_FALSE(data->m_AD);
    EXPECT_FALSE(Part(home, "NoAdsBtn")->ActiveSelf());
    ASSERT_TRUE(ui->m_Tips->ActiveSelf());
    EXPECT_EQ(ui->m_Tips->FindDescendant("Text")->GetComponent<engine::TextLabel>()->text,
              Text("ADSREMOVED"));
    // The buttons left sit evenly about the middle.
    EXPECT_GT(skins->LocalPosition().x, skinsX);
    // An even row mirrors about 0: with the daily button at -180, the rank button has to be at
    // 180.
    EXPECT_FLOAT_EQ(Part(home, "DailyBtn")->LocalPosition().x, -rank->LocalPosition().x);
}

// --- coin flights ---

// Paid coins fly from what paid them to the counter of the panel on screen.
TEST_F(PanelsTest, CoinsFlyFromThePayingControlToTheVisibleCounter) {
    StartAtHome();
    struct Case {
        const char* screen;
        bool isDouble;
        // Functions rather than stored positions, because the game-over panel is not open when the
        // table is built and its parts are not yet in place.
        std::function<engine::SceneObject*()> from;
        std::function<engine::Vec3()> to;
    } cases[] = {
        {"home", false, [this] { return ui->m_Home->m_WatchMoneyBtn; },
         [this] { return ui->m_Home->GetCoinPos(); }},
        {"game over", false, [this] { return ui->m_GameOver->m_WatchMoneyBtn; },
         [this] { return ui->m_GameOver->GetCoinPos(); }},
        {"game over, doubled", true, [this] { return &ui->m_GameOver->m_GetMoney->Owner(); },
         [this] { return ui->m_GameOver->GetCoinPos(); }},
    };
    for (const Case& c : cases) {
        // Opens game over for the first case that needs it; the doubled case finds it open and
        // reuses it.
        if (std::string(c.screen) != "home" && !ui->m_GameOver->UIState()) {
            ui->CloseCurrentPanel(nullptr, 0);
            ui->OpenGameOverPanel(nullptr, 0);
            RunSeconds(1);
        }
        ui->ShowGameOverMoneyAnim(c.isDouble, 25);
        // No frame has run since the call, so the first coin must still sit on what paid it.
        engine::SceneObject* coin = ui->m_CoinImage->Children().front().get();
        const engine::Vec3 from = c.from()->WorldPosition(), to = c.to();
        EXPECT_NEAR(coin->WorldPosition().x, from.x, 1) << c.screen;
        EXPECT_NEAR(coin->WorldPosition().y, from.y, 1) << c.screen;
        EXPECT_LT(std::fabs(to.y), 568) << c.screen << ": the counter is on the screen";
        // Comes to 29 frames, near the end of the flight, so the coin is allowed 6 units of
        // distance instead of 1.
        RunSeconds(0.97f);
        EXPECT_NEAR(coin->WorldPosition().x, to.x, 6) << c.screen;
        EXPECT_NEAR(coin->WorldPosition().y, to.y, 6) << c.screen;
        // Lets the flight finish before the next case starts another with the same coins.
        RunSeconds(1);
    }
}

// --- store ---

class StoreTest : public PanelsTest {
  protected:
    // The first skin of the catalogue that costs something, and its price.
    void FindPricedSkin() {
        // Takes the first priced skin in catalogue order. The results go into members because FAIL
        // works only in a function that returns void.
        for (const auto& info : ConfigeManager::Instance()->Config()) {
            if (info->m_Price > 0) {
                skin = info->m_Type;
                price = info->m_Price;
                return;
            }
        }
        FAIL() << "no skin with a price";
    }
    void OpenStoreWith(int coins) {
        store.SetInt("MONEY", coins);
        StartAtHome(coins);
        FindPricedSkin();
        Tap(Part(ui->m_Home, "StoreBtn"));
        ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_Store); }));
        // Throws if the skin has no card in the store.
        card = ui->m_Store->m_SkinList.at(skin);
    }
    SkinType skin = SkinType::DAY;
    int price = 0;
    Skin* card = nullptr;
};

TEST_F(StoreTest, OneCoinShortShowsOneHintAndKeepsTheCoins) {
    OpenStoreWith(0);
    ui->m_Store->Close(nullptr, 0);
    RunSeconds(1);
    // The price is known only after the first opening. The store is closed, the balance set and
    // the store opened again, so that the cards judge the new balance.
    data->m_Money = price - 1;
    ui->OpenStorePanel(nullptr, 0);
    ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_Store); }));
    EXPECT_TRUE(card->m_Unlock->ActiveSelf());
    EXPECT_FALSE(card->m_Red->ActiveSelf());

    // One coin short refuses the purchase: the balance and ownership stay as they were and the
    // hint appears.
    Tap(card->m_Unlock);
    EXPECT_EQ(data->m_Money, price - 1);
    EXPECT_FALSE(data->SkinState(skin));
    EXPECT_TRUE(ui->m_Store->m_Hit->ActiveSelf());
    RunSeconds(0.3f);
    // Read while the hint is still animating. A restart by the second tap would set the scale back
    // below this value.
    const engine::Vec3 scale = ui->m_Store->m_HitText->LocalScale();
    Tap(card->m_Unlock);  // a second failure while the hint shows starts nothing new
    EXPECT_GE(ui->m_Store->m_HitText->LocalScale().x, scale.x);
    RunSeconds(1.5f);
    EXPECT_FALSE(ui->m_Store->m_Hit->ActiveSelf());
    EXPECT_TRUE(ui->m_Store->UIState());
}

TEST_F(StoreTest, ExactPriceBuysAppliesShowsTheUnlockAndClosesTheStore) {
    OpenStoreWith(0);
    ui->m_Store->Close(nullptr, 0);
    RunSeconds(1);
    // The balance equals the price, so the test for being able to pay has to include equality; the
    // purchase leaves 0.
    data->m_Money = price;
    ui->OpenStorePanel(nullptr, 0);
    ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_Store); }));
    EXPECT_TRUE(card->m_Red->ActiveSelf());  // affordable and not owned

    Tap(card->m_Unlock);
    EXPECT_EQ(data->m_Money, 0);
    EXPECT_TRUE(data->SkinState(skin));
    EXPECT_EQ(data->UseSkinType(), skin);
    // The unlock: the card's in-use badge takes the buy button's place while the store stays.
    EXPECT_TRUE(card->m_InUse->ActiveSelf());
    EXPECT_FALSE(card->m_Use->ActiveSelf());
    EXPECT_FALSE(card->m_Unlock->ActiveSelf());
    // The store stays long enough for the unlock to be seen, then closes without a further tap.
    EXPECT_TRUE(ui->m_Store->UIState());
    RunSeconds(2);
    EXPECT_FALSE(ui->m_Store->UIState());
}

// An owned skin shows only its Use button, the skin in use only its "In use" badge in that place.
TEST_F(StoreTest, CardsShowTheirOwnPicturesAndOwnedSkinsOnlyTheirUseButton) {
    OpenStoreWith(0);
    for (const auto& info : ConfigeManager::Instance()->Config()) {
        Skin* each = ui->m_Store->m_SkinList.at(info->m_Type);
        EXPECT_EQ(each->m_Image->sprite, info->m_StoreTexture);
        // Three states, one control each: in use shows the badge, owned but not in use the Use
        // button, not owned the buy button. The expectations follow from the saved data, so they
        // hold for whichever skins a fresh start owns.
        const bool owned = data->SkinState(info->m_Type);
        const bool inUse = data->UseSkinType() == info->m_Type;
        EXPECT_EQ(each->m_InUse->ActiveSelf(), inUse);
        EXPECT_EQ(each->m_Use->ActiveSelf(), owned && !inUse);
        EXPECT_EQ(each->m_Unlock->ActiveSelf(), !owned);
        EXPECT_EQ(each->m_Price->text, std::to_string(info->m_Price));
    }
}

TEST_F(StoreTest, DraggingScrollsTheCardsAndReopeningStartsAtTheTop) {
    OpenStoreWith(0);
    engine::SceneObject* root = ui->m_Store->m_SkinRoot;
    Press({0, -300});
    RunFrames(1);
    // Eight moves of 50 units, from -250 to 100, with a frame after each so the drag arrives in
    // steps. Counted from the press at -300 the pointer travels 400, and the cards have to follow
    // it by the same 400.
    for (float y = -250; y <= 100; y += 50) {
        Move({0, y});
        RunFrames(1);
    }
    Release({0, 100});
    RunFrames(1);
    EXPECT_FLOAT_EQ(root->LocalPosition().y, 400);
    EXPECT_TRUE(ui->m_Store->UIState());  // the drag clicked nothing

    ui->CloseStorePanel(nullptr, 0);
    RunSeconds(1);
    ui->OpenStorePanel(nullptr, 0);
    RunFrames(1);
    // One frame after opening is enough: the scroll position is reset on opening, not eased back.
    EXPECT_EQ(root->LocalPosition().y, 0);
}

// --- rating prompt ---

TEST_F(PanelsTest, ChoosingThreeStarsLightsThreeAndRecordsTheRating) {
    StartAtHome();
    ui->OpenGradlePanel(nullptr, 0);
    ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_Grade); }));
    GradePanel* grade = ui->m_Grade;
    // Index 2 is the third star. Choosing it lights indexes 0 to 2, and the loop also checks that
    // the stars after it stay unlit.
    Tap(&grade->m_Stars[2]->Owner());
    for (size_t i = 0; i < grade->m_Stars.size(); ++i)
        EXPECT_EQ(grade->m_Stars[i]->sprite, i < 3 ? grade->m_Enable : grade->m_Disable) << i;
    EXPECT_TRUE(data->m_Grade);
    // Choosing a star closes the prompt by itself.
    EXPECT_FALSE(grade->UIState());
}

}  // namespace
