// The flow controller's reward, interstitial, rating, store, skin and settings actions.

#include <string>

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/tween/routines.h"
#include "game/ads/AdManager.h"
#include "game/board/GamePlayManager.h"
#include "game/flow/FlowManagers.h"
#include "game/flow/GameManager.h"
#include "game/panels/GameUIManager.h"
#include "game/progress/GameDataManager.h"
#include "game/records/RecordsManager.h"
#include "game/share/StorePage.h"
#include "game/skins/ConfigeManager.h"
#include "game/skins/SpriteTextureName.h"

namespace {

using flow_managers::Ads;
using flow_managers::Data;
using flow_managers::Records;
using flow_managers::UI;

// Ratings from this many stars up send the player to the store page.
constexpr int kStoreStars = 4;
// The rating prompt comes after every this many counted rounds.
constexpr int kGradeEvery = 7;

void OpenStorePage() {
    const std::string address = StorePageAddress();
    engine::Device* device = engine::Current().device;
    // Tested left to right: an empty address or a missing device never reaches OpenUrl, and each
    // failure ends in the same log line.
    if (address.empty() || device == nullptr || !device->OpenUrl(address))
        engine::log::Error("GameManager: cannot open the store page \"" + address + "\"");
}

}  // namespace

void GameManager::WatchAD() {
    if (Records().IgnoresPlayerInput() || m_OfferAnswered)
        return;
    // With ads switched off the continue was offered without a video: it is granted at once.
    if (!Data().AD()) {
        ContinueGame();
        return;
    }
    if (Ads().IsRewardLoaded()) {
        engine::log::Info("GameManager.WatchAD: the video is ready");
        m_OfferAnswered = true;
        Records().RecordAction(records::ReplayEvent::Kind::Pause, kVideoPause);
        GamePlayManager::Instance()->ChangeState(GameState::Pause);
        UI().TimerState(false);
        Ads().ShowReward([this](bool success) { RewardVideoEnd(success); });
        return;
    }
    engine::log::Info("GameManager.WatchAD: the video is not ready");
    UI().OpenGameOverWatch(nullptr, 0);
    ContinueToGameOver();
}

void GameManager::OnClickOpenWatch() {
    if (!Ads().IsRewardLoaded()) {
        UI().OpenGameOverWatch(nullptr, 0);
        return;
    }
    // Nothing is paid for a failed video. The lambda needs no capture, as the managers are looked
    // up when it runs.
    Ads().ShowReward([](bool success) {
        if (!success)
            return;
        UI().CloseWatchBtn();
        Data().AddMoney(WatchVideoMoney);
        UI().ShowGameOverMoneyAnim(false, WatchVideoMoney);
    });
}

void GameManager::ShowVideo() {
    UI().ShowLoading([] { Ads().ShowReward(nullptr); }, 0);
}

void GameManager::RewardVideoEnd(bool state) {
    if (Records().IgnoresPlayerInput())
        return;
    // The video's result is the recorded event, so the methods ending in Now follow; ContinueGame
    // and ContinueToGameOver would record a second one.
    Records().RecordAction(state ? records::ReplayEvent::Kind::VideoSuccess
                                 : records::ReplayEvent::Kind::VideoFailure);
    if (state)
        ContinueGameNow();
    else
        ContinueToGameOverNow();
}

void GameManager::RewardVideoGetMoney(bool state) {
    if (!state)
        return;
    Data().AddMoney(WatchVideoMoney);
    UI().ShowGameOverMoneyAnim(false, WatchVideoMoney);
}

void GameManager::OpenPauseAd() {
    engine::log::Info("전면광고 5c");
}

bool GameManager::GradeDue() const {
    const int rounds = Data().GradeTimer();
    return rounds > 0 && rounds % kGradeEvery == 0;
}

bool GameManager::Grade() {
    engine::log::Info("레이트창 " + std::to_string(Data().GradeTimer()));
    const bool due = GradeDue() || m_GradeDue;
    m_GradeDue = false;
    if (!Data().Grade() && due)
        UI().OpenGradlePanel(nullptr, 0);
    return false;
}

void GameManager::GradeGame(int starCount) {
    engine::log::Info("평가하기");
    // Called whatever the star count, so a low rating also counts as having rated.
    Data().GradeIt();
    if (starCount < kStoreStars) {
        UI().CloseGradlePanel(nullptr, 0);
        return;
    }
    // 4 stars and up reach the store page, once the panel has closed; 3 stars only close it.
    UI().CloseGradlePanel(OpenStorePage, 0);
}

void GameManager::openTest() {
    OpenStorePage();
    engine::Device* device = engine::Current().device;
    engine::log::Info(device != nullptr ? device->PackageIdentifier() : std::string());
}

void GameManager::GameStore() {
    UI().OpenStorePanel(nullptr, 0);
}

void GameManager::CloseGameStore() {
    UI().CloseStorePanel(nullptr, 0);
}

void GameManager::UseSkin(SkinType type) {
    ApplySkin(type);
    UI().CloseStorePanel(nullptr, 0);
}

void GameManager::ApplySkin(SkinType type) {
    if (type != m_Type) {
        // The choice becomes the stored skin in use, so the sprite lookups below and every later
        // one follow it.
        if (Data().UseSkin(type)) {
            m_Type = type;
            ApplySkinSprites();
            UI().UseSkin(type);
        } else {
            engine::log::Error("GameManager.UseSkin: " + std::string(SkinTypeName(type)) +
                               " is not owned");
        }
    }
}

// Every image of the scene, inactive ones included, in hierarchy order, takes the picture of
// the same name in the current skin when the skin has one.
void GameManager::ApplySkinSprites() {
    ConfigeManager& catalogue = *ConfigeManager::Instance();
    for (engine::Image* image :
         engine::Current().scene->FindComponents<engine::Image>(/*includeInactive=*/true)) {
        if (image->sprite == nullptr)
            continue;
        // The name of the picture shown now is the key into the new skin, so an image the skin has
        // no picture for keeps the one it has.
        if (auto sprite = catalogue.GetSpriteByName(SpriteTextureName(*image->sprite)))
            image->sprite = std::move(sprite);
    }
}

void GameManager::UnlockSkin(SkinType type, int price) {
    if (!Data().UnlockSkin(type, price)) {
        UI().StoreHit();
        return;
    }
    UI().UnlockSkin(type);
    // The store takes the new skin at once and holds the card's unlock for a moment, then goes.
    ApplySkin(type);
    UI().CelebrateUnlock(type);
    engine::Current().routines->WaitSeconds(Owner(), kUnlockMomentSeconds, [] {
        if (UI().IsStoreOpen())
            UI().CloseStorePanel(nullptr, 0);
    });
}

void GameManager::GameAudio() {
    Data().AudioState(true);
    UI().RefreshCurrentPanel();
}

void GameManager::GameNoAudio() {
    Data().AudioState(false);
    UI().RefreshCurrentPanel();
}

void GameManager::GamePhoneShake() {
    Data().PhoneShakeState(true);
    UI().RefreshCurrentPanel();
}

void GameManager::GameNOPhoneShake() {
    Data().PhoneShakeState(false);
    UI().RefreshCurrentPanel();
}

// A false state changes nothing: this method can switch ads off but not on again.
void GameManager::AdBlock(bool state) {
    if (!state)
        return;
    Data().NoAD();
    UI().RefreshCurrentPanel();
    UI().ShowTip("ADSREMOVED");
}

#ifdef TUMBLORAX_DEBUG_OPTIONS
void GameManager::addmoney() {
    Data().addmoney();
    UI().RefreshCurrentPanel();
}
#endif
