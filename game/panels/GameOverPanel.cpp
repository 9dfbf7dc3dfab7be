/*
 * Shows the end of a round and animates the coins won afterwards. Open runs the base entrance,
 * which calls Refresh to fill the texts, and then sets up the store hint and the video buttons.
 * NumAnim starts a roll-up that Update paces through m_Roll and RollStep counts one coin at a
 * time. m_moneyNum and m_getMoneyNum hold the numbers on screen, which may trail the stored ones
 * until setMoneyText copies these over.
 */
#include "game/panels/GameOverPanel.h"

#include <string>

#include "engine/app/context.h"
#include "engine/input/input.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/ads/AdManager.h"
#include "game/board/GamePlayManager.h"
#include "game/core/composite_format.h"
#include "game/feedback/RedHit.h"
#include "game/feedback/SettingBtns.h"
#include "game/feedback/TextTweener.h"
#include "game/localization/KoreanKeyText.h"
#include "game/localization/LocalizationLable.h"
#include "game/panels/ButtonRow.h"
#include "game/panels/RoundMarks.h"
#include "game/panels/StoreHint.h"
#include "game/progress/GameDataManager.h"
#include "game/records/RecordsManager.h"
#include "game/skins/ConfigeManager.h"

namespace {

// The buttons sit up under the round's card; without the watch button under them they move up
// by its row.
constexpr engine::Vec3 kGameOverButtonsWithWatch{0, 55, 0};
constexpr engine::Vec3 kGameOverButtonsWithoutWatch{0, 120, 0};

}  // namespace

void GameOverPanel::Open(std::function<void()> callBack, float dealy) {
    // The backdrop (the first fade entry) is up at once, so the board is never seen bare
    // between the panel before (the continue offer) and this one; it still fades on the way out.
    WithFirstEntryHeld(m_ShowAphlaList, [&] { GameShow::Open(std::move(callBack), dealy); });

    // GameShow::Open has run Refresh by now, so the red mark's object is already switched on or
    // off. Either the mark plays or the share and restart buttons pulse, not both.
    GameDataManager* data = GameDataManager::Instance();
    if (ArmStoreHint(data->MeetBuyCondition(), m_CloseCondition, m_BuyState)) {
        if (m_Red != nullptr)
            m_Red->Play();
    } else {
        PulseShareAndRestart();
    }

    const bool videoReady = AdManager::Instance()->IsRewardLoaded();
    if (m_WatchMoneyBtn != nullptr)
        m_WatchMoneyBtn->SetActive(videoReady);
    if (m_btn != nullptr)
        m_btn->SetLocalPosition(videoReady ? kGameOverButtonsWithWatch
                                           : kGameOverButtonsWithoutWatch);
    // Doubling is offered for a round that collected coins, when a video can pay for it.
    if (m_DoubleMoney != nullptr)
        m_DoubleMoney->SetActive(videoReady && GamePlayManager::Instance()->GetMoney() > 0);
}

void GameOverPanel::Close(std::function<void()> callBack, float dealy) {
    if (m_SettingBtns != nullptr && m_SettingBtns->OpenSetting())
        m_SettingBtns->Setting();
    if (m_Share != nullptr)
        m_Share->Stop();
    if (m_Restart != nullptr)
        m_Restart->Stop();
    GameShow::Close(std::move(callBack), dealy);
    if (m_DoubleMoney != nullptr)
        m_DoubleMoney->SetActive(false);
    // Kept for the next Open, where ArmStoreHint gets it beside the condition of that moment.
    m_CloseCondition = GameDataManager::Instance()->MeetBuyCondition();
}

void GameOverPanel::Refresh() {
    GameDataManager* data = GameDataManager::Instance();
    if (m_Score != nullptr)
        m_Score->text = std::to_string(GamePlayManager::Instance()->Score());
    if (m_MaxScore != nullptr)
        m_MaxScore->text = std::to_string(data->m_MaxScore);
    if (m_Marks != nullptr)
        m_Marks->Show(GamePlayManager::Instance()->Score(), data->m_MaxScore);
    if (m_ShareLabel != nullptr) {
        const bool daily = RecordsManager::Instance()->TodaysChallenge().has_value();
        ShowKey(*m_ShareLabel, daily ? "SHARETODAY" : "SHARE");
    }
    if (m_WinImage != nullptr)
        m_WinImage->materialTexture = ConfigeManager::Instance()->WinTexture();
    if (m_Red != nullptr)
        m_Red->Owner().SetActive(data->MeetBuyCondition());
    if (m_NoAD != nullptr)
        m_NoAD->SetActive(data->m_AD);
    // Follows the no-ads switch above, because the row closes up around that button.
    if (m_Row != nullptr)
        m_Row->Arrange();
    setMoneyText();
    // Open calls Refresh before the entrance sets UIState, so a closed panel passes true here and
    // an open one being refreshed passes false.
    if (m_SettingBtns != nullptr)
        m_SettingBtns->Refresh(!UIState());
}

engine::Vec3 GameOverPanel::GetCoinPos() const {
    return m_coin == nullptr ? engine::Vec3{} : m_coin->WorldPosition();
}

void GameOverPanel::setMoneyText() {
    m_moneyNum = GameDataManager::Instance()->m_Money;
    m_getMoneyNum = GamePlayManager::Instance()->GetMoney();
    if (m_Money != nullptr)
        m_Money->text = CompositeFormat("{0:N0}", m_moneyNum);
    if (m_GetMoney != nullptr)
        m_GetMoney->text = "+" + std::to_string(m_getMoneyNum);
}

// The purchase is noted even while the panel is closed, for ArmStoreHint at the next Open; the
// base call refreshes only an open panel.
void GameOverPanel::UnlockSkin(SkinType type) {
    m_BuyState = true;
    if (m_Red != nullptr)
        m_Red->Stop();
    GameShow::UnlockSkin(type);
}

// The stored total must already hold the new coins: the roll climbs from m_moneyNum to it, and num
// goes to the pace only. With 120 on screen and 125 stored, five steps run, the first of them here
// at once; with nothing to add the roll stops immediately.
void GameOverPanel::NumAnim(bool isDouble, int num) {
    m_isPlayingNumAnim = isDouble ? 2 : 1;
    m_addMoney = num;
    m_Roll.Start();
    if (!RollStep())
        m_Roll.Stop();
}

// One coin of the total (and of the round's coins when doubling).
bool GameOverPanel::RollStep() {
    if (m_isPlayingNumAnim != 1 && m_isPlayingNumAnim != 2)
        return false;
    if (m_moneyNum >= GameDataManager::Instance()->m_Money)
        return false;
    ++m_moneyNum;
    if (m_Money != nullptr)
        m_Money->text = CompositeFormat("{0:N0}", m_moneyNum);
    if (m_isPlayingNumAnim == 2) {
        ++m_getMoneyNum;
        if (m_GetMoney != nullptr)
            m_GetMoney->text = "+" + std::to_string(m_getMoneyNum);
    }
    // False comes together with the last coin, not one step later.
    return m_moneyNum < GameDataManager::Instance()->m_Money;
}

void GameOverPanel::Update(float deltaTime) {
    m_Roll.Advance(deltaTime, m_addMoney, [this] { return RollStep(); });
    // RollStep leaves the mode at 1 or 2 when it reaches the total, so the first tap after a
    // finished roll still gets past this check; clearing the mode makes later taps return here.
    if (m_isPlayingNumAnim <= 0 || !engine::Current().input->PointerWentDown())
        return;
    m_isPlayingNumAnim = 0;
    setMoneyText();
    m_Roll.Stop();
}

void GameOverPanel::CloseWatchBtn() {
    if (m_WatchMoneyBtn != nullptr)
        m_WatchMoneyBtn->SetActive(false);
    if (m_btn != nullptr)
        m_btn->SetLocalPosition(kGameOverButtonsWithoutWatch);
}

void GameOverPanel::OnClickGameOverDoubleMoney() {
    // Hidden before the video so that the same round cannot ask twice; Refresh leaves this button
    // alone and Open decides on it again.
    if (m_DoubleMoney != nullptr)
        m_DoubleMoney->SetActive(false);
    // Only a video that reports success doubles the round's coins.
    AdManager::Instance()->ShowReward([](bool success) {
        if (success)
            GameDataManager::Instance()->DoubleMoney();
    });
}

void GameOverPanel::PulseShareAndRestart() {
    if (m_Share != nullptr)
        m_Share->Show(5, 1);
    if (m_Restart != nullptr)
        m_Restart->Show(-1, 10);
}
