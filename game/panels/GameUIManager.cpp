/*
 * Gives the rest of the game one place to open, close, refresh and query the panels. Panel
 * pointers may be null: calls through Need log a missing one and skip it, while IsOpen quietly
 * counts it as closed. The transitions are left to the panels, and their UIState is asked for what
 * is open, so several can be open at once. Init has to run before panels are opened, since it puts
 * them in their closed state. The coin flight and the tip are run from here, across panels.
 */
#include "game/panels/GameUIManager.h"

#include <string_view>
#include <utility>

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "engine/tween/tween_runner.h"
#include "game/feedback/CoinFlight.h"
#include "game/feedback/Course.h"
#include "game/localization/KoreanKeyText.h"
#include "game/localization/LocalizationLable.h"
#include "game/panels/AchievementPanel.h"
#include "game/panels/ContinuePanel.h"
#include "game/panels/GameOverPanel.h"
#include "game/panels/GameOverWatch.h"
#include "game/panels/GradePanel.h"
#include "game/panels/HomePanel.h"
#include "game/panels/HowToPlayPanel.h"
#include "game/panels/LoadPanel.h"
#include "game/panels/LoadingPanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/PopPanel.h"
#include "game/panels/RankingPanel.h"
#include "game/panels/SettingsPanel.h"
#include "game/panels/StorePanel.h"

namespace {

// The reference when it is set; null with a logged error naming the missing field.
template <class T>
T* Need(T* panel, std::string_view field) {
    if (panel == nullptr)
        engine::log::Error("GameUIManager: " + std::string(field) + " is not set in the scene");
    return panel;
}

// Opens or closes a panel the scene must have set; a missing one is logged and skipped.
void OpenIfSet(GameShow* panel, std::string_view field, GameUIManager::CallBack callback,
               float dealy) {
    // With no panel the callback is dropped without running, so a caller cannot count on it to
    // carry on.
    if (Need(panel, field) != nullptr)
        panel->Open(std::move(callback), dealy);
}

void CloseIfSet(GameShow* panel, std::string_view field, GameUIManager::CallBack callback,
                float dealy) {
    if (Need(panel, field) != nullptr)
        panel->Close(std::move(callback), dealy);
}

// UIState turns false when the exit starts, so a panel that is still on its way out counts as
// closed. A true result also proves the pointer is set, which callers rely on when they use the
// panel next.
bool IsOpen(const GameShow* panel) {
    return panel != nullptr && panel->UIState();
}

// The coin flight's start inside m_CoinImage, over the home or the game-over panel.
constexpr float kHomeCoinStartY = 56.9f;
constexpr float kGameOverCoinStartY = 31.8f;
constexpr float kCoinStartX = 100;

constexpr float kTipsPopTime = 0.4f;
constexpr float kTipsStay = 1;

}  // namespace

void GameUIManager::Init() {
    colorMap = LoadColorMap();
    if (auto* course = Need(m_Course, "m_Course"))
        course->Init();
    // The two arrays run in parallel, so index 4 is m_Store in both; a panel added to one needs
    // its name at the same place in the other, or the log names the wrong field. m_Load, m_Loading
    // and m_HowToPlay are not initialised here.
    GameShow* panels[] = {m_Home,  m_Continue, m_Pause,       m_GameOver,      m_Store,
                          m_Grade, m_Pop,      m_Achievement, m_gameOverWatch, m_Ranking};
    const char* names[] = {"m_Home",          "m_Continue", "m_Pause", "m_GameOver",
                           "m_Store",         "m_Grade",    "m_Pop",   "m_Achievement",
                           "m_gameOverWatch", "m_Ranking"};
    for (size_t i = 0; i < std::size(panels); ++i) {
        if (auto* panel = Need(panels[i], names[i]))
            panel->Init();
    }
    // Scenes built before the settings panel existed (some tests) have none.
    if (m_Settings != nullptr)
        m_Settings->Init();
}

// The video notice is told to close as home opens, even if m_Home is missing. The callback is
// copied for home because the notice's Close takes the original afterwards.
void GameUIManager::OpenHomePanel(CallBack callback, float dealy) {
    if (auto* home = Need(m_Home, "m_Home"))
        home->Open(callback, dealy);
    if (auto* watch = Need(m_gameOverWatch, "m_gameOverWatch"))
        watch->Close(std::move(callback), dealy);
}

void GameUIManager::OpenContinuePanel(CallBack callback, float dealy) {
    OpenIfSet(m_Continue, "m_Continue", std::move(callback), dealy);
}

void GameUIManager::OpenPasuePanel(CallBack callback, float dealy) {
    OpenIfSet(m_Pause, "m_Pause", std::move(callback), dealy);
}

void GameUIManager::OpenGameOverPanel(CallBack callback, float dealy) {
    if (auto* panel = Need(m_GameOver, "m_GameOver"))
        panel->Open(callback, dealy);
    if (auto* watch = Need(m_gameOverWatch, "m_gameOverWatch"))
        watch->Close(std::move(callback), dealy);
}

void GameUIManager::OpenAchievementPanel(CallBack callback, float dealy) {
    OpenIfSet(m_Achievement, "m_Achievement", std::move(callback), dealy);
}

void GameUIManager::SetAchievementText(const std::string& txt) {
    if (auto* panel = Need(m_Achievement, "m_Achievement"))
        panel->SetText(txt);
}

void GameUIManager::OpenGameOverWatch(CallBack callback, float dealy) {
    OpenIfSet(m_gameOverWatch, "m_gameOverWatch", std::move(callback), dealy);
}

void GameUIManager::CloseGameOverWatch(CallBack callback, float dealy) {
    CloseIfSet(m_gameOverWatch, "m_gameOverWatch", std::move(callback), dealy);
}

void GameUIManager::OpenStorePanel(CallBack callback, float dealy) {
    OpenIfSet(m_Store, "m_Store", std::move(callback), dealy);
}

void GameUIManager::CloseStorePanel(CallBack callback, float dealy) {
    CloseIfSet(m_Store, "m_Store", std::move(callback), dealy);
}

void GameUIManager::OpenPopPanel(CallBack callback, float dealy) {
    OpenIfSet(m_Pop, "m_Pop", std::move(callback), dealy);
}

void GameUIManager::OpenGradlePanel(CallBack callback, float dealy) {
    OpenIfSet(m_Grade, "m_Grade", std::move(callback), dealy);
}

void GameUIManager::CloseGradlePanel(CallBack callback, float dealy) {
    CloseIfSet(m_Grade, "m_Grade", std::move(callback), dealy);
}

void GameUIManager::OpenRankingPanel(CallBack callback, float dealy) {
    OpenIfSet(m_Ranking, "m_Ranking", std::move(callback), dealy);
}

void GameUIManager::CloseRankingPanel(CallBack callback, float dealy) {
    CloseIfSet(m_Ranking, "m_Ranking", std::move(callback), dealy);
}

void GameUIManager::OpenSettingsPanel(CallBack callback, float dealy) {
    OpenIfSet(m_Settings, "m_Settings", std::move(callback), dealy);
}

void GameUIManager::CloseSettingsPanel(CallBack callback, float dealy) {
    CloseIfSet(m_Settings, "m_Settings", std::move(callback), dealy);
}

void GameUIManager::OpenHowToPlayPanel(CallBack opened, CallBack closed, float dealy) {
    if (auto* panel = Need(m_HowToPlay, "m_HowToPlay")) {
        // Set on every opening, so a closing callback from an earlier one is replaced even when
        // the new one is empty.
        panel->m_Closed = std::move(closed);
        panel->Open(std::move(opened), dealy);
    }
}

bool GameUIManager::IsHowToPlayOpen() const {
    return IsOpen(m_HowToPlay);
}

void GameUIManager::ShowLoading(CallBack callback, float dealy) {
    if (auto* panel = Need(m_Loading, "m_Loading"))
        panel->Show(std::move(callback), dealy);
}

void GameUIManager::ShowLoad(CallBack openCallBack, CallBack closeCallBack) {
    if (auto* panel = Need(m_Load, "m_Load"))
        panel->Show(std::move(openCallBack), std::move(closeCallBack));
}

// Closes every open panel in the list, not just the top one. Each gets its own copy of the
// callback, so with home and store both open it is handed out twice. The video notice is not in
// the list and is left to CloseGameOverWatch.
void GameUIManager::CloseCurrentPanel(CallBack callback, float dealy) {
    GameShow* order[] = {m_Home,    m_Continue, m_Pause,    m_GameOver, m_Store,
                         m_Load,    m_Loading,  m_Pop,      m_Grade,    m_Achievement,
                         m_Ranking, m_Settings, m_HowToPlay};
    for (GameShow* panel : order) {
        if (IsOpen(panel))
            panel->Close(callback, dealy);
    }
}

// Refreshes one panel at most: with home and game over both open, only home, as the first in the
// list.
void GameUIManager::RefreshCurrentPanel() {
    GameShow* order[] = {m_Home, m_Pause, m_GameOver};
    for (GameShow* panel : order) {
        if (IsOpen(panel)) {
            panel->Refresh();
            return;
        }
    }
}

// The video notice and m_Loading are not counted, so this can be false while either is showing.
bool GameUIManager::UIState() const {
    const GameShow* counted[] = {m_Home,        m_Continue, m_Pause,    m_GameOver,
                                 m_Grade,       m_Load,     m_Pop,      m_Store,
                                 m_Achievement, m_Ranking,  m_Settings, m_HowToPlay};
    for (const GameShow* panel : counted) {
        if (IsOpen(panel))
            return true;
    }
    return false;
}

bool GameUIManager::ISPopOpen() const {
    return IsOpen(m_Pop);
}

bool GameUIManager::IsHomeOrGmaeOver() const {
    return IsOpen(m_GameOver) || IsOpen(m_Home);
}

bool GameUIManager::IsHomeState() const {
    return IsOpen(m_Home);
}

bool GameUIManager::IsRankingOpen() const {
    return IsOpen(m_Ranking);
}

bool GameUIManager::IsSettingsOpen() const {
    return IsOpen(m_Settings);
}

// Closed panels are told too, because GameOverPanel notes the purchase for its next opening; the
// base version refreshes only an open one.
void GameUIManager::UnlockSkin(SkinType type) {
    GameShow* order[] = {m_Store, m_Home, m_GameOver};
    for (GameShow* panel : order) {
        if (panel != nullptr)
            panel->UnlockSkin(type);
    }
}

void GameUIManager::UseSkin(SkinType type) {
    changeColor(type);
    // The skin change has just given every card the new skin's same-named pictures; the cards
    // take their own back (and move the in-use mark) before the store is seen closing.
    if (m_Store != nullptr)
        m_Store->Refresh();
}

// The counter rolls first, on home if it is open and on game over otherwise; isDouble matters only
// for game over. The stored total has to include the new coins by then, as the game-over roll
// counts up to it.
void GameUIManager::ShowGameOverMoneyAnim(bool isDouble, int num) {
    const bool home = IsOpen(m_Home);
    GameOverPanel* gameOver = home ? nullptr : Need(m_GameOver, "m_GameOver");
    if (home)
        m_Home->NumAnim(num);
    else if (gameOver != nullptr)
        gameOver->NumAnim(isDouble, num);
    // Without a coin image the numbers still roll and just the flight is left out. Past this line
    // gameOver is set whenever home is false, so the choices below can use it unchecked.
    if (m_CoinImage == nullptr || (!home && gameOver == nullptr))
        return;
    // The coins fly from what paid them (the watch button, or the round's coins when they are
    // doubled) to the counter on the panel the player sees; the fixed start points are kept
    // for a panel without such a control.
    const engine::Vec3 fixedStart{kCoinStartX, home ? kHomeCoinStartY : kGameOverCoinStartY, 0};
    const engine::SceneObject* payer =
        home ? m_Home->m_WatchMoneyBtn
             : (isDouble && gameOver->m_GetMoney != nullptr ? &gameOver->m_GetMoney->Owner()
                                                            : gameOver->m_WatchMoneyBtn);
    // The start is local to m_CoinImage, so the payer's world position is converted; the fixed
    // start is already local, (100, 56.9) over home and (100, 31.8) over game over.
    // GameOverPanel::GetCoinPos gives the end in world space.
    const engine::Vec3 start =
        payer == nullptr ? fixedStart : m_CoinImage->WorldToLocal(payer->WorldPosition());
    FlyCoins(*m_CoinImage, start, home ? m_Home->GetCoinPos() : gameOver->GetCoinPos());
}

void GameUIManager::TimerState(bool state) {
    if (auto* panel = Need(m_Continue, "m_Continue"))
        panel->TimerState(state);
}

void GameUIManager::StoreHit() {
    if (IsOpen(m_Store))
        m_Store->ShowHit();
}

void GameUIManager::CelebrateUnlock(SkinType type) {
    if (IsOpen(m_Store))
        m_Store->CelebrateUnlock(type);
}

bool GameUIManager::IsStoreOpen() const {
    return IsOpen(m_Store);
}

void GameUIManager::CloseWatchBtn() {
    if (auto* panel = Need(m_GameOver, "m_GameOver"))
        panel->CloseWatchBtn();
    if (auto* panel = Need(m_Home, "m_Home"))
        panel->CloseWatchBtn();
}

void GameUIManager::ShowCourse() {
    if (auto* course = Need(m_Course, "m_Course")) {
        course->Show();
        course->Play();
    }
}

void GameUIManager::StopCourse() {
    if (auto* course = Need(m_Course, "m_Course"))
        course->Stop();
}

void GameUIManager::HideCourse() {
    if (auto* course = Need(m_Course, "m_Course")) {
        course->Stop();
        course->Hide();
    }
}

void GameUIManager::ShowTip(std::string_view key, std::string_view value) {
    if (m_TipText != nullptr)
        ShowKey(*m_TipText, key, value);
    engine::SceneObject* tips = Need(m_Tips, "m_Tips");
    if (tips == nullptr)
        return;
    engine::TweenRunner& tweens = *engine::Current().tweens;
    tips->SetActive(true);
    // Ends a tip that is still running; otherwise its shrinking and its final SetActive(false)
    // would hide the new one early.
    tweens.KillTweensOf(*tips);
    const bool overRanking = IsOpen(m_Ranking) && m_Ranking->m_TipPlace != nullptr;
    // The ranking's place is a world position and the tip is placed relative to its parent, hence
    // the conversion. Without an open ranking, a place on it or a parent, the tip goes to
    // m_TipHome.
    tips->SetLocalPosition(
        overRanking && tips->Parent() != nullptr
            ? tips->Parent()->WorldToLocal(m_Ranking->m_TipPlace->WorldPosition())
            : m_TipHome);
    tips->SetLocalScale({0, 0, 0});
    // The shrink is created when the growth completes, so its delay counts from the tip's full
    // size. Capturing tweens by reference binds to the runner itself, not to the local name, so it
    // stays valid after this function returns as long as the runner lives.
    tweens.ScaleLocal(*tips, engine::Vec3{1, 1, 1}, kTipsPopTime).OnComplete([tips, &tweens] {
        tweens.ScaleLocal(*tips, engine::Vec3{0, 0, 0}, kTipsPopTime)
            .SetDelay(kTipsStay)
            .OnComplete([tips] { tips->SetActive(false); });
    });
}

void GameUIManager::OnClickContinueHeart() {}

void GameUIManager::OnClickUnlockLevelMode() {}
