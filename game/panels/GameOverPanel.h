#pragma once

#include <functional>

#include "game/panels/GameShow.h"
#include "game/panels/RollUpPace.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine
class SettingBtns;
class RedHit;
class TextTweener;
class RoundMarks;
class LocalizationLable;

// The game-over screen: the final board's screenshot, score, best score, coins of the round and
// the total with their roll-ups, restart, share, home, store, settings and video buttons.
class ButtonRow;
class GameOverPanel : public engine::Copyable<GameOverPanel, GameShow> {
  public:
    engine::TextLabel* m_Score = nullptr;
    engine::TextLabel* m_MaxScore = nullptr;
    engine::Image* m_WinImage = nullptr;
    SettingBtns* m_SettingBtns = nullptr;
    RedHit* m_Red = nullptr;
    engine::TextLabel* m_Money = nullptr;
    engine::TextLabel* m_GetMoney = nullptr;
    TextTweener* m_Share = nullptr;
    // The share button's label: "Share", or "Share today's" after a daily round.
    LocalizationLable* m_ShareLabel = nullptr;
    TextTweener* m_Restart = nullptr;
    engine::SceneObject* m_DoubleMoney = nullptr;
    engine::SceneObject* m_NoAD = nullptr;
    engine::SceneObject* m_WatchMoneyBtn = nullptr;
    // Coin icon next to the total: where flying coins land while this panel shows.
    engine::SceneObject* m_coin = nullptr;
    engine::SceneObject* m_btn = nullptr;
    // The row of round buttons, closed up around the no-ads button when ads are off.
    ButtonRow* m_Row = nullptr;
    // The round's place in the ranking and the challenge it answered.
    RoundMarks* m_Marks = nullptr;
    bool m_CloseCondition = false;
    bool m_BuyState = false;
    // 0: no roll-up; 1: the total rolls up; 2: the round's coins roll up with it.
    int m_isPlayingNumAnim = 0;
    int m_addMoney = 0;
    int m_moneyNum = 0;
    int m_getMoneyNum = 0;

    void Open(std::function<void()> callBack, float dealy) override;
    void Close(std::function<void()> callBack, float dealy) override;
    void Refresh() override;
    void UnlockSkin(SkinType type) override;

    void NumAnim(bool isDouble, int num);
    void setMoneyText();
    void CloseWatchBtn();
    // World position of m_coin.
    engine::Vec3 GetCoinPos() const;
    // Hides the button and shows a rewarded video; its success doubles the round's coins.
    void OnClickGameOverDoubleMoney();

    // A tap during (or after) a roll-up sets the final texts.
    void Update(float deltaTime) override;
    // A roll-up stops with the panel.
    void OnDisable() override { m_Roll.Stop(); }

  private:
    void PulseShareAndRestart();
    // One coin of the roll-up; false once the total is reached.
    bool RollStep();

    RollUpPace m_Roll;
};
