/*
 * Keeps the home screen in step with the wallet, the daily log, the ad state and the store hint.
 * Open refreshes the contents, starts the entrance and then picks the hint and the button layout;
 * Close puts away what lies over the panel and stores the buy condition for the next Open. The
 * shown coin total, m_moneyNum, is separate from the wallet: Refresh sets them equal, while
 * NumAnim and Update let the shown one catch up coin by coin.
 */
#include "game/panels/HomePanel.h"

#include <algorithm>

#include "engine/app/context.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/ads/AdManager.h"
#include "game/core/composite_format.h"
#include "game/feedback/RedHit.h"
#include "game/feedback/SettingBtns.h"
#include "game/feedback/TextTweener.h"
#include "game/panels/ButtonRow.h"
#include "game/panels/DailyCard.h"
#include "game/panels/GameUIManager.h"
#include "game/panels/LoadPanel.h"
#include "game/panels/StoreHint.h"
#include "game/progress/GameDataManager.h"
#include "game/records/RecordsManager.h"

namespace {

constexpr engine::Vec3 kHomeButtonsWithWatch{0, 30, 0};
constexpr engine::Vec3 kHomeButtonsWithoutWatch{0, 120, 0};

}  // namespace

void HomePanel::Open(std::function<void()> callBack, float dealy) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data->MeetBuyCondition())
        PulsePlay();
    Refresh();
    m_Dealy = dealy;
    // Taking over from the load screen (still up as its exit completes), which shows the logo
    // where this panel does, the entrance keeps the logo (the first move entry) in place.
    if (FollowsLoadScreen())
        WithFirstEntryHeld(m_ShowList, [&] { FadeIn(std::move(callBack)); });
    else
        FadeIn(std::move(callBack));

    if (ArmStoreHint(data->MeetBuyCondition(), m_CloseCondition, m_BuyState)) {
        if (m_Red != nullptr)
            m_Red->Play();
    } else {
        PulsePlay();
    }

    // The button group moves with the watch button: y is 30 when a video is ready and 120 when
    // none is.
    const bool videoReady = AdManager::Instance()->IsRewardLoaded();
    if (m_WatchMoneyBtn != nullptr)
        m_WatchMoneyBtn->SetActive(videoReady);
    if (m_btn != nullptr)
        m_btn->SetLocalPosition(videoReady ? kHomeButtonsWithWatch : kHomeButtonsWithoutWatch);
}

void HomePanel::Close(std::function<void()> callBack, float dealy) {
    // The daily card goes with home (its round starts): home comes back without it.
    if (m_DailyCard != nullptr)
        m_DailyCard->Close();
    if (m_SettingBtns != nullptr && m_SettingBtns->OpenSetting())
        m_SettingBtns->Setting();
    if (m_Play != nullptr)
        m_Play->Stop();
    m_Dealy = dealy;
    FadeOut(std::move(callBack));
    // Kept for the next Open, where ArmStoreHint gets it beside the condition of that moment.
    m_CloseCondition = GameDataManager::Instance()->MeetBuyCondition();
}

void HomePanel::Refresh() {
    GameDataManager* data = GameDataManager::Instance();
    // The shown total jumps to the wallet's, so a roll-up still running finds nothing left to
    // count.
    m_moneyNum = data->m_Money;
    ShowMoney();
    ShowDaily();
    if (m_Red != nullptr)
        m_Red->Owner().SetActive(data->MeetBuyCondition());
    // Once ads are off there is nothing left to buy off: the button goes and the row closes up.
    if (m_NOAD != nullptr)
        m_NOAD->SetActive(data->m_AD);
    // The row is arranged after the no-ads button has been switched, because it closes up around
    // that button.
    if (m_Row != nullptr)
        m_Row->Arrange();
    if (m_SettingBtns != nullptr)
        m_SettingBtns->Refresh(!UIState());
}

void HomePanel::ShowDaily() {
    RecordsManager& records = *RecordsManager::Instance();
    const int64_t today = records.Today();
    const records::DailyLog& daily = records.Daily();
    // One played round is not enough: the new icon stays until both the normal and the hard round
    // have a ranked score for today.
    const bool bothPlayed = daily.RankedScore(today, 0) && daily.RankedScore(today, 1);
    if (m_DailyState != nullptr)
        m_DailyState->text = DailySummaryText(daily, today);
    if (m_DailyNew != nullptr)
        m_DailyNew->SetActive(!bothPlayed);
    if (m_DailyDone != nullptr)
        m_DailyDone->SetActive(bothPlayed);
    // Streaks of 3 and 5 show 5; the badge is hidden only when neither round has one.
    const int streak = std::max(daily.Streak(today, 0), daily.Streak(today, 1));
    if (m_DailyStreak != nullptr)
        m_DailyStreak->SetActive(streak > 0);
    if (m_DailyStreakText != nullptr)
        m_DailyStreakText->text = std::to_string(streak);
}

void HomePanel::OpenDaily() {
    if (m_DailyCard == nullptr)
        return;
    const RecordsManager& records = *RecordsManager::Instance();
    m_DailyCard->Open(records.Daily(), records.Today());
}

void HomePanel::UnlockSkin(SkinType /*type*/) {
    m_BuyState = true;
    if (m_Red != nullptr)
        m_Red->Stop();
    // A closed panel needs no update here, since Open refreshes it anyway.
    if (UIState())
        Refresh();
}

void HomePanel::NumAnim(int num) {
    m_addMoney = num;
    m_isNumAnim = true;
    m_Roll.Start();
    // The first coin is counted here, not in Update. With 100 shown and 103 in the wallet, this
    // step shows 101 and Update's steps bring 102 and 103; with 101 in the wallet the roll-up
    // stops at once.
    if (!RollStep())
        m_Roll.Stop();
}

bool HomePanel::RollStep() {
    // The wallet is read anew at every step, so coins added while the roll-up runs are counted
    // too.
    if (m_moneyNum >= GameDataManager::Instance()->m_Money)
        return false;
    ++m_moneyNum;
    ShowMoney();
    return m_moneyNum < GameDataManager::Instance()->m_Money;
}

void HomePanel::Update(float deltaTime) {
    m_Roll.Advance(deltaTime, m_addMoney, [this] { return RollStep(); });
    // The flag stays set when a roll-up ends by itself; the next press then passes here once and
    // just shows the wallet's total again.
    if (!m_isNumAnim || !engine::Current().input->PointerWentDown())
        return;
    m_isNumAnim = false;
    m_moneyNum = GameDataManager::Instance()->m_Money;
    ShowMoney();
    m_Roll.Stop();
}

void HomePanel::CloseWatchBtn() {
    if (m_WatchMoneyBtn != nullptr)
        m_WatchMoneyBtn->SetActive(false);
    if (m_btn != nullptr)
        m_btn->SetLocalPosition(kHomeButtonsWithoutWatch);
}

engine::Vec3 HomePanel::GetCoinPos() const {
    return m_coin == nullptr ? engine::Vec3{} : m_coin->WorldPosition();
}

void HomePanel::ShowMoney() {
    if (m_Money != nullptr)
        m_Money->text = CompositeFormat("{0:N0}", m_moneyNum);
}

// The load screen runs its open callback before it closes, so its object being active tells that
// home is taking over from it. A missing manager or screen counts as no.
bool HomePanel::FollowsLoadScreen() {
    const GameUIManager* ui = GameUIManager::Instance();
    return ui != nullptr && ui->m_Load != nullptr && ui->m_Load->Owner().ActiveSelf();
}

void HomePanel::PulsePlay() {
    if (m_Play != nullptr)
        m_Play->Show(-1, 10);
}
