#include "game/flow/GameManager.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/app/context.h"
#include "engine/app/frame_clock.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "game/ads/AdManager.h"
#include "game/board/GamePlayManager.h"
#include "game/feedback/ScoreHitManager.h"
#include "game/flow/FlowManagers.h"
#include "game/flow/FlowScreen.h"
#include "game/levels/GameLevelManger.h"
#include "game/panels/GameUIManager.h"
#include "game/progress/GameDataManager.h"
#include "game/records/RecordsManager.h"
#include "game/skins/ConfigeManager.h"

namespace {

constexpr int kTargetFrameRate = 30;
// Home opens this long after the panel that leaves, so the two do not cross.
constexpr float kHomeAfterClose = 0.4f;

using flow_managers::Board;
using flow_managers::CloseOpenPanelsThen;
using flow_managers::Data;
using flow_managers::Records;
using flow_managers::UI;

// Interstitials are asked for only while the player has not switched ads off.
void RequestInterstitial() {
    if (Data().AD())
        AdManager::Instance()->ShowFull(nullptr);
}

void Tag(const char* tag) {
    engine::log::Info(tag);
}

// The round's picture (shown on game over and shared) is the board as it ended, without the
// score tags of the last merges over it.
void CaptureRoundPicture(std::function<void()> then) {
    if (ScoreHitManager* tags = ScoreHitManager::Instance())
        tags->ClearScores();
    ConfigeManager::Instance()->CaptureScreenshot(std::move(then));
}

}  // namespace

// The created flag, the lifecycle listener, the challenge and the waiting seeded round stay at
// their defaults, so a copy is passive until its own Init. Sharing m_Self would let the copy's
// destructor silence the original's listener.
GameManager::GameManager(const GameManager& other)
    : SceneSingleton<GameManager>(other),
      m_Type(other.m_Type),
      m_Resume(other.m_Resume),
      m_OpenRank(other.m_OpenRank),
      m_isCallback(other.m_isCallback) {}

GameManager::~GameManager() {
    if (m_Self != nullptr)
        *m_Self = nullptr;
}

void GameManager::Init() {
    AppyInstance();
    m_Created = true;
    engine::Context& context = engine::Current();
    if (context.input != nullptr)
        context.input->SetMultiTouchEnabled(false);
    if (context.clock != nullptr)
        context.clock->SetTargetFrameRate(kTargetFrameRate);

    ConfigeManager::Instance()->Init();
    Data().Init();
    GameLevelManger::Instance()->Init();
    Board().Init();
    UI().Init();
    Records().Init();
    if (Data().m_ProcessOpen == 0)
        Data().GAOpen();

    // The stored skin's pictures and colours, so a chosen skin survives a restart.
    m_Type = Data().UseSkinType();
    // Applied directly, because UseSkin leaves the pictures alone when the type equals m_Type,
    // which was set just above.
    ApplySkinSprites();
    UI().UseSkin(m_Type);
    FollowLifecycle();
}

// The listener reaches this manager through m_Self, which the destructor clears: the lifecycle
// may outlive the scene or be torn down before it, so it is never called back from here.
void GameManager::FollowLifecycle() {
    engine::Lifecycle* lifecycle = engine::Current().lifecycle;
    // A set m_Self means the listener is already subscribed, so a second Init does not subscribe
    // again.
    if (lifecycle == nullptr || m_Self != nullptr)
        return;
    m_Self = std::make_shared<GameManager*>(this);
    // The listener captures only the weak pointer and so does not own the cell; once the manager
    // is gone, the lock fails or the cell holds null.
    std::weak_ptr<GameManager*> self = m_Self;
    m_LifecycleListener = lifecycle->Subscribe([self](engine::AppEvent event) {
        auto alive = self.lock();
        if (alive == nullptr || *alive == nullptr)
            return;
        GameManager& manager = **alive;
        switch (event) {
            case engine::AppEvent::Pause:
            case engine::AppEvent::Resume:
                manager.OnApplicationPause();
                break;
            case engine::AppEvent::Quit:
                manager.OnApplicationQuit();
                break;
            case engine::AppEvent::FocusLost:
                manager.OnFocusLost();
                break;
            case engine::AppEvent::FocusGained:
                break;
        }
    });
}

void GameManager::Start() {
    if (!m_Created)
        return;
    Board().RefreshInitInfo();
    UI().ShowLoad(
        [] {
            if (Data().m_BrickCount > 0)
                Board().Show();
        },
        [this] {
            m_Resume = true;
            if (m_PendingChallenge) {
                StartChallenge(*m_PendingChallenge);
                return;
            }
            if (m_SeededRoundAfterStartup) {
                const auto [mode, seed] = *m_SeededRoundAfterStartup;
                m_SeededRoundAfterStartup.reset();
                StartSeededRound(mode, seed);
                return;
            }
            if (Data().m_BrickCount > 0) {
                Board().ChangeState(GameState::Pause);
                UI().OpenPopPanel(nullptr, 0);
                return;
            }
            UI().OpenHomePanel(
                [] {
                    Board().Show();
                    if (Data().Course())
                        Tag("전면광고 0a");
                },
                0);
        });
}

void GameManager::Update(float /*deltaTime*/) {
    if (!m_Created)
        return;
    if (Data().m_isFirstTouch == 0 && engine::Current().input != nullptr &&
        engine::Current().input->PointerWentUp()) {
        Data().GAFirstTouch();
    }
}

void GameManager::ShotResolved(const ShotResolution& shot) {
    // The round so far is saved after every shot, as the board gave it at one moment.
    Data().TakeBoard(shot.snapshot);
    Data().SaveDataForGameOver(shot.score, 0, shot.continueUsed);
}

void GameManager::BeginRecordedRound() {
    Records().BeginRound(Data().GameMode(), Data().GameLevel(), !Data().Course());
}

void GameManager::GameStart(int mode) {
    if (Records().IgnoresPlayerInput())
        return;
    Data().GameModeInit(mode);
    BeginRecordedRound();
    Board().Show();
    Board().RefreshInitInfo();
    CloseOpenPanelsThen([] { Board().GameStartForWait(); });
}

void GameManager::GamePause() {
    if (!Data().Course() || Records().IgnoresPlayerInput())
        return;
    Records().RecordAction(records::ReplayEvent::Kind::Pause, kPanelPause);
    // The board stays, dimmed, under the pause card: the player sees the round they paused.
    UI().OpenPasuePanel([this] { OpenPauseAd(); }, 0);
    Board().ChangeState(GameState::Pause);
}

void GameManager::PauseContinue() {
    if (Records().IgnoresPlayerInput())
        return;
    Records().RecordAction(records::ReplayEvent::Kind::Resume, 0);
    GamePlay();
}

void GameManager::GamePlay() {
    Board().Show();
    CloseOpenPanelsThen([] { Board().GamePlay(); });
}

void GameManager::PuaseHome() {
    if (Records().IgnoresPlayerInput())
        return;
    Board().ChangeState(GameState::None);
    Data().SaveDataForGameOver(0, 2, true);
    UI().CloseCurrentPanel(nullptr, 0);
    // The paused board stays until home covers it.
    UI().OpenHomePanel([] { Board().Hide(); }, kHomeAfterClose);
}

void GameManager::GameRestart() {
    if (Records().IgnoresPlayerInput())
        return;
    Data().SaveDataForGameOver(0, 2, true);
    if (!Data().Course())
        Data().CompleteCourse();
    BeginRecordedRound();
    Board().Show();
    Board().RefreshInitInfo();
    CloseOpenPanelsThen([] { Board().GameStartForWait(); });
}

void GameManager::PauseRank() {
    m_OpenRank = true;
}

void GameManager::GameHome() {
    UI().CloseCurrentPanel(nullptr, 0);
    // The state is read before it changes to None: from a paused round home opens 0.4 s later,
    // from any other state at once.
    UI().OpenHomePanel(nullptr, Board().State() == GameState::Pause ? kHomeAfterClose : 0);
    Board().ChangeState(GameState::None);
}

void GameManager::PopGameHome() {
    m_PendingChallenge.reset();
    Data().SaveDataForGameOver(0, 2, true);
    Board().ChangeState(GameState::None);
    UI().CloseCurrentPanel(nullptr, 0);
    UI().OpenHomePanel(
        [] {
            RequestInterstitial();
            Tag("전면광고 1c");
        },
        kHomeAfterClose);
}

void GameManager::PopContinueGame() {
    m_PendingChallenge.reset();
    // As the notice's continue: a replay of the round plays this as it played the prompt.
    Records().RecordAction(records::ReplayEvent::Kind::Resume, 1);
    Board().GameStartForWait();
    UI().CloseCurrentPanel([] { Tag("전면광고 2c"); }, 0);
}

void GameManager::PopNewGame() {
    if (m_PendingChallenge) {
        StartPendingChallenge();
        return;
    }
    Data().SaveDataForGameOver(0, 2, true);
    BeginRecordedRound();
    Board().Show();
    Board().RefreshInitInfo();
    Board().GameStartForWait();
    UI().CloseCurrentPanel(
        [] {
            RequestInterstitial();
            Tag("전면광고 3c");
        },
        0);
}

void GameManager::StopCourse() {
    UI().StopCourse();
}

void GameManager::CompleteCourse() {
    if (Data().m_ProcessFirstShoot == 0)
        Data().GAFirstShoot();
    Data().CompleteCourse();
    UI().HideCourse();
}

void GameManager::OpenContinuePanel() {
    m_OfferAnswered = false;
    Board().ChangeState(GameState::ContinueWait);
    // A replay takes no picture: the player's game-over screenshot, shown and shared later,
    // stays the player's own.
    if (Records().Watching()) {
        UI().OpenContinuePanel(nullptr, 0);
        return;
    }
    CaptureRoundPicture([] { UI().OpenContinuePanel(nullptr, 0); });
}

void GameManager::ContinueGame() {
    if (Records().IgnoresPlayerInput() || !TakeOfferAnswer())
        return;
    Records().RecordAction(records::ReplayEvent::Kind::ContinueAccepted);
    ContinueGameNow();
}

bool GameManager::TakeOfferAnswer() {
    // The offer takes one answer: a second tap while its panel closes is not another one.
    if (m_OfferAnswered)
        return false;
    m_OfferAnswered = true;
    return true;
}

void GameManager::ContinueGameNow() {
    UI().TimerState(false);
    CloseOpenPanelsThen([] { Board().ContinueGame(); });
}

void GameManager::ContinueToGameOver() {
    if (Records().IgnoresPlayerInput() || !TakeOfferAnswer())
        return;
    Records().RecordAction(records::ReplayEvent::Kind::ContinueDeclined);
    ContinueToGameOverNow();
}

void GameManager::ContinueToGameOverNow() {
    if (Records().Watching()) {
        Records().ReplayEnded();
        return;
    }
    UI().TimerState(false);
    Data().SaveDataForGameOver(Board().Score(), 2, false);
    CloseOpenPanelsThen([this] {
        Board().ChangeState(GameState::GameOver);
        UI().OpenGameOverPanel([this] { GameOverTail("전면광고 컨티뉴투게임오버2a"); }, 0);
    });
}

void GameManager::GameOver() {
    if (Records().Watching()) {
        Records().ReplayEnded();
        return;
    }
    GamePlayManager& board = Board();
    Data().SaveDataForGameOver(board.Score(), 2, board.BoolContinueGame());
    board.ChangeState(GameState::GameOver);
    CaptureRoundPicture(
        [this] { UI().OpenGameOverPanel([this] { GameOverTail("전면광고 게임오버1a"); }, 0); });
}

void GameManager::GameOverTail(const char* tag) {
    // The player left game over (Play again, Home) before it had come in: the next screen gets
    // no prompt nor interstitial over it; a rating prompt due now waits for the next game over.
    if (Board().State() != GameState::GameOver) {
        m_GradeDue = m_GradeDue || GradeDue();
        return;
    }
    if (UI().UIState())
        Board().Hide();
    Grade();
    RequestInterstitial();
    Tag(tag);
}

void GameManager::AchievementContinue() {
    if (Records().IgnoresPlayerInput())
        return;
    // The value 1 separates this from PauseContinue's 0; ApplyReplayEvent uses it to choose
    // between the two.
    Records().RecordAction(records::ReplayEvent::Kind::Resume, 1);
    Board().GameStartForWait();
    UI().CloseCurrentPanel([] { Tag("전면광고 4c"); }, 0);
}

void GameManager::OnApplicationPause() {
    SaveForAppState("GameManager: the app was paused or resumed");
}

void GameManager::OnApplicationQuit() {
    SaveForAppState("GameManager: the app quits");
}

void GameManager::SaveForAppState(const char* event) {
    engine::log::Info(event);
    GamePlayManager& board = Board();
    const GameState state = board.State();
    // A paused round counts as running and is kept, with a new snapshot taken before the save. In
    // the other states nothing is saved until start-up has finished, so a stored round is not
    // dropped while the game loads. With 1200 points on the board, a round waiting on the continue
    // offer saves 1200, while home saves 0.
    if (state != GameState::None && state != GameState::ContinueWait &&
        state != GameState::GameOver) {
        Data().TakeBoard(board.Snapshot());
        Data().SaveDataForGameOver(board.Score(), 0, board.BoolContinueGame());
    } else if (m_Resume) {
        // A round waiting on the continue offer is dropped as before, but its score still
        // counts towards the best score: the app may never come back from this pause.
        const int score = state == GameState::ContinueWait ? board.Score() : 0;
        Records().HoldRound(state == GameState::ContinueWait);
        Data().SaveDataForGameOver(score, 2, true);
        Records().HoldRound(false);
    }
}

void GameManager::OnFocusLost() {
    // IsPlayingState is false once paused, so losing focus twice does not open a second pause
    // panel; GamePause adds the course and input checks.
    if (IsPlayingState(Board().State()) && !Records().Watching())
        GamePause();
}
