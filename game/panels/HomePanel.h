#pragma once

#include <functional>

#include "engine/base/math.h"
#include "game/panels/GameShow.h"
#include "game/panels/RollUpPace.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine
class DailyCard;
class SettingBtns;
class RedHit;
class TextTweener;

// The home screen: coin total with its roll-up, play controls, the store with its red hint,
// settings, no-ads and the watch-for-coins button.
class ButtonRow;
class HomePanel : public engine::Copyable<HomePanel, GameShow> {
  public:
    engine::TextLabel* m_Money = nullptr;
    SettingBtns* m_SettingBtns = nullptr;
    RedHit* m_Red = nullptr;
    TextTweener* m_Play = nullptr;
    engine::SceneObject* m_NOAD = nullptr;
    engine::SceneObject* m_coin = nullptr;
    engine::SceneObject* m_WatchMoneyBtn = nullptr;
    engine::SceneObject* m_btn = nullptr;
    // Today's daily rounds: the button's state line over both, the icons of not played / both
    // played, the streak badge (the longer of the two), and the card choosing one.
    engine::TextLabel* m_DailyState = nullptr;
    engine::SceneObject* m_DailyNew = nullptr;
    engine::SceneObject* m_DailyDone = nullptr;
    engine::SceneObject* m_DailyStreak = nullptr;
    engine::TextLabel* m_DailyStreakText = nullptr;
    DailyCard* m_DailyCard = nullptr;
    // The row of round buttons, closed up around the no-ads button when ads are off.
    ButtonRow* m_Row = nullptr;
    bool m_CloseCondition = false;
    bool m_BuyState = false;
    bool m_isNumAnim = false;
    int m_addMoney = 0;
    int m_moneyNum = 0;

    void Open(std::function<void()> callBack, float dealy) override;
    void Close(std::function<void()> callBack, float dealy) override;
    void Refresh() override;
    void UnlockSkin(SkinType type) override;

    // Counts the shown total up to the wallet's, `num` coins a second.
    void NumAnim(int num);
    void CloseWatchBtn();
    engine::Vec3 GetCoinPos() const;
    // The Daily button: the card with today's normal and hard daily rounds.
    void OpenDaily();

    // A tap while the total counts up shows the final total at once.
    void Update(float deltaTime) override;
    // A roll-up stops with the panel.
    void OnDisable() override { m_Roll.Stop(); }

  private:
    void ShowMoney();
    void ShowDaily();
    void PulsePlay();
    static bool FollowsLoadScreen();

    // One coin of the roll-up; false once the total is reached.
    bool RollStep();

    RollUpPace m_Roll;
};
