#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/scene_singleton.h"
#include "game/panels/PanelActions.h"
#include "game/skins/ColorData.h"
#include "game/skins/SkinType.h"

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine

class AchievementPanel;
class ContinuePanel;
class Course;
class GameOverPanel;
class GameOverWatch;
class GradePanel;
class HomePanel;
class LoadPanel;
class LoadingPanel;
class PausePanel;
class PopPanel;
class RankingPanel;
class SettingsPanel;
class HowToPlayPanel;
class StorePanel;

// The panel manager: holds every panel and opens, closes and queries them for the flow
// controller and the play board. It keeps no current panel of its own: a panel is open while
// its UIState is set, and the close, refresh and query operations test the panels in fixed
// orders. Callbacks run when the named panel's transition completes; `dealy` is in seconds.
// The references are set by the scene description; a missing one is skipped with a logged error.
class LocalizationLable;
class GameUIManager : public SceneSingleton<GameUIManager> {
  public:
    // The flow's actions the panels start; bound by the composition root. Not owned.
    void SetActions(PanelActions* actions) { m_Actions = actions; }
    // The bound actions; without any, a stand-in that logs each call and does nothing.
    PanelActions& Actions();

    using CallBack = std::function<void()>;

    Course* m_Course = nullptr;
    HomePanel* m_Home = nullptr;
    ContinuePanel* m_Continue = nullptr;
    PausePanel* m_Pause = nullptr;
    GameOverPanel* m_GameOver = nullptr;
    StorePanel* m_Store = nullptr;
    GradePanel* m_Grade = nullptr;
    LoadingPanel* m_Loading = nullptr;
    LoadPanel* m_Load = nullptr;
    PopPanel* m_Pop = nullptr;
    AchievementPanel* m_Achievement = nullptr;
    GameOverWatch* m_gameOverWatch = nullptr;
    RankingPanel* m_Ranking = nullptr;
    SettingsPanel* m_Settings = nullptr;
    HowToPlayPanel* m_HowToPlay = nullptr;
    // The short notice over the top of the screen (ShowTip).
    engine::SceneObject* m_Tips = nullptr;
    // Parent of the coin images that fly to a counter.
    engine::SceneObject* m_CoinImage = nullptr;
    // Labels and images recoloured per skin.
    std::vector<engine::TextLabel*> m_textList;
    std::vector<engine::Image*> m_imageList;
    // Per-skin text colours by the rows' Key.
    std::map<std::string, ColorData> colorMap;

    // Start-up, after the skin catalogue, progress store, level table and play board: loads the
    // colour table, sets up the tutorial finger and closes every panel except the loading
    // cover and the load screen.
    void Init() override;

    void OpenHomePanel(CallBack callback, float dealy);
    void OpenContinuePanel(CallBack callback, float dealy);
    void OpenPasuePanel(CallBack callback, float dealy);
    void OpenGameOverPanel(CallBack callback, float dealy);
    void OpenAchievementPanel(CallBack callback, float dealy);
    void SetAchievementText(const std::string& txt);
    // The video-not-ready notice; it opens only over the home or game-over panel.
    void OpenGameOverWatch(CallBack callback, float dealy);
    void CloseGameOverWatch(CallBack callback, float dealy);
    void OpenStorePanel(CallBack callback, float dealy);
    void CloseStorePanel(CallBack callback, float dealy);
    void OpenPopPanel(CallBack callback, float dealy);
    void OpenGradlePanel(CallBack callback, float dealy);
    // The ranking, over home or pause.
    void OpenRankingPanel(CallBack callback, float dealy);
    void CloseRankingPanel(CallBack callback, float dealy);
    void CloseGradlePanel(CallBack callback, float dealy);
    // The settings panel, over home or game over (from the gear's fold-out).
    void OpenSettingsPanel(CallBack callback, float dealy);
    void CloseSettingsPanel(CallBack callback, float dealy);
    // The how-to-play card over whatever is open: `opened` runs when it is in, `closed` once it
    // has been dismissed and has gone.
    void OpenHowToPlayPanel(CallBack opened, CallBack closed, float dealy);
    bool IsHowToPlayOpen() const;
    // The loading cover for its set time, then `callback`; `dealy` is not used.
    void ShowLoading(CallBack callback, float dealy);
    // The start-up load screen: after its set time runs openCallBack and closes; closeCallBack
    // runs when its exit completes.
    void ShowLoad(CallBack openCallBack, CallBack closeCallBack);

    // Closes every open panel of home, continue, pause, game over, store, load screen, loading
    // cover, resume prompt, rating, achievement, ranking, settings and how-to-play (in this order),
    // each with `callback`: it runs once per panel that was open, and never when none was. The
    // watch notice stays.
    void CloseCurrentPanel(CallBack callback, float dealy);
    // Refreshes the first open panel of home, pause and game over; no other.
    void RefreshCurrentPanel();

    // Any counted panel is open (the loading cover and the watch notice do not count).
    bool UIState() const;
    bool ISPopOpen() const;
    bool IsHomeOrGmaeOver() const;
    bool IsHomeState() const;
    bool IsRankingOpen() const;
    bool IsSettingsOpen() const;

    // A skin was bought: the store, home and game-over panels update.
    void UnlockSkin(SkinType type);
    // Applies a skin's text and image colours.
    void UseSkin(SkinType type);
    // Recolours m_textList and m_imageList from colorMap for the skin (the theme code).
    void changeColor(SkinType type);
    // Coin flight and counter roll-up on whichever of home and game over is open.
    void ShowGameOverMoneyAnim(bool isDouble, int num);
    // Runs (true) or freezes (false) the continue countdown.
    void TimerState(bool state);
    // The not-enough-coins hint, when the store is open.
    void StoreHit();
    // The unlock moment of a bought skin, when the store is open.
    void CelebrateUnlock(SkinType type);
    bool IsStoreOpen() const;
    // Hides the watch-for-coins button on the game-over and home panels.
    void CloseWatchBtn();

    void ShowCourse();
    void StopCourse();
    void HideCourse();

    // Pops the tip up with the text of `key` formatted with `value`: a short notice over the top
    // of the screen that covers no control and takes no taps; it stays a second and pops out.
    void ShowTip(std::string_view key, std::string_view value = {});
    // Where the tip shows, in its parent; over the ranking it shows at the ranking's tip place.
    engine::Vec3 m_TipHome{};
    // The tip's label, to show other keys on it.
    LocalizationLable* m_TipText = nullptr;
    void OnClickContinueHeart();
    void OnClickUnlockLevelMode();

  private:
    PanelActions* m_Actions = nullptr;
};
