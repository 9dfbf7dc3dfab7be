#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/app/lifecycle.h"
#include "game/board/GamePlayManager.h"
#include "game/core/scene_singleton.h"
#include "game/panels/PanelActions.h"
#include "game/records/ChallengeCode.h"
#include "game/records/RoundRecord.h"
#include "game/round/GameState.h"
#include "game/round/RoundEvents.h"
#include "game/skins/SkinType.h"

// The flow controller: starts the game and moves it between the load screen, the resume prompt,
// home, play, pause, the continue offer, game over and the achievement notice. It owns no board
// or panel logic: each step sets the play board's state, shows or hides the board, saves
// progress and opens or closes panels through the panel manager, chaining the next step to a
// panel's transition completion. It also holds the reward, interstitial, rating, store, skin and
// settings actions the panels' buttons run.
class GameManager : public SceneSingleton<GameManager>, public PanelActions {
  public:
    // Coins paid for one watched video.
    static inline int WatchVideoMoney = 25;

    // The skin last applied through UseSkin.
    SkinType m_Type = SkinType::Wooden;
    // Start-up has finished (the load screen has closed).
    bool m_Resume = false;
    // Set by the pause panel's rank action; nothing reads it.
    bool m_OpenRank = false;

    int IsCallBack() const { return m_isCallback; }
    void SetIsCallBack(int value) { m_isCallback = value; }

    GameManager() = default;
    GameManager(const GameManager& other);
    ~GameManager() override;

    // The creation step, run once the scene holds every manager: one pointer only, 30 frames a
    // second, the managers' Inits in start-up order (skin catalogue, progress store, level
    // table, play board, panel manager), the stored skin applied, and the app's pause, focus
    // and quit notifications followed.
    void Init() override;
    // The first frame after creation: the load screen, then the resume prompt or home.
    void Start() override;
    // Records the first touch.
    void Update(float deltaTime) override;
    // The board's "shot resolved" completion: saves the running round.
    void ShotResolved(const ShotResolution& shot);

    void GameStart(int mode);
    // Starts a round of `mode` on `seed` from wherever the game is: a round in progress (or
    // waiting on the resume prompt) is dropped as a restart drops it. Before start-up has
    // finished, the round starts when it does.
    void StartSeededRound(int mode, uint64_t seed);
    // Starts the challenge's round; ActiveChallenge() gives it while that round is played. A
    // round saved or going on is offered first on the resume prompt: Continue plays it on (and
    // forgets the challenge), New game gives it up for the challenge, Home gives up both.
    void StartChallenge(const records::Challenge& challenge);
    // Starts today's daily round of `mode` (0 or 1): the UTC day's public seed, the same
    // bricks for every player; the day's first finished one is its ranked round.
    void StartDaily(int mode);
    // A challenge waits on the resume prompt.
    bool ChallengeWaiting() const { return m_PendingChallenge.has_value(); }
    std::optional<records::Challenge> ActiveChallenge() const;
    void GamePause();
    void PauseContinue() override;
    void GamePlay();
    void PuaseHome() override;
    void GameRestart() override;
    void PauseRank() override;
    void GameHome();

    // The resume prompt's choices.
    void PopGameHome() override;
    void PopContinueGame() override;
    void PopNewGame() override;

    // Tutorial hooks of the play board.
    void StopCourse();
    void CompleteCourse();

    // The bottom line was reached: offer the continue, or end the round.
    void OpenContinuePanel();
    void GameOver();
    // The continue outcomes.
    void ContinueGame();
    void ContinueToGameOver() override;

    void AchievementContinue() override;

    // Saves when the app is paused or resumed (both notifications count) and when it quits.
    void OnApplicationPause();
    void OnApplicationQuit();
    // Window focus lost during play pauses the round as the pause control would.
    void OnFocusLost();

    // Rewards and ads.
    void WatchAD();
    void OnClickOpenWatch();
    void ShowVideo();
    void RewardVideoEnd(bool state);
    void RewardVideoGetMoney(bool state);
    void OpenPauseAd();

    // Rating: the prompt every seventh counted round until the player rates (at the next game
    // over when the player left that round's game over before it came in).
    bool Grade();
    bool GradeDue() const;
    void GradeGame(int starCount) override;
    void openTest();

    // Store and skins.
    void GameStore();
    void CloseGameStore();
    void UseSkin(SkinType type) override;
    // A bought skin is applied at once; the store shows its unlock, then closes.
    void UnlockSkin(SkinType type, int price) override;
    static constexpr float kUnlockMomentSeconds = 1.1f;

    // Settings switches; each refreshes the open panel's toggles.
    void GameAudio();
    void GameNoAudio();
    void GamePhoneShake();
    void GameNOPhoneShake();
    void AdBlock(bool state);

    // Sends the last game-over screenshot with the share text.
    void GameShare();

    // Applies one recorded input of a replay the way the player's own input went.
    void ApplyReplayEvent(const records::ReplayEvent& event);
    // Starts a replay's round at once: progress and board as the recorded round began.
    void StartReplayRound(const records::Replay& replay);
    // After a replay: progress as stored, then the ranking it was watched from, over the paused
    // round's pause panel or over home.
    void LeaveReplay();
    // A replay reached its recorded end.
    void ReplayFinished();
    // Before a replay: the progress and any paused round are saved as when the app is paused.
    void SaveBeforeReplay();
#ifdef TUMBLORAX_DEBUG_OPTIONS
    // +6000 coins: a debug control, so it exists only in builds with the debug options.
    void addmoney();
#endif

  private:
    // The value of a recorded Pause: the pause panel, the continue's video, a prompt.
    static constexpr int kPanelPause = 0;
    static constexpr int kVideoPause = 1;
    static constexpr int kPromptPause = 2;

    void SaveForAppState(const char* event);
    // A new round begins to be recorded; the board is rebuilt next.
    void BeginRecordedRound();
    void ContinueGameNow();
    void StartPendingChallenge();
    // Takes the player's answer to the continue offer; false when it was answered already.
    bool TakeOfferAnswer();
    // The round waits, shown, behind a prompt over it (a challenge offered over it).
    void HoldForPrompt();
    void ContinueToGameOverNow();
    void GameOverTail(const char* tag);
    void ApplySkinSprites();
    // Makes `type` the skin in use (when owned) and re-skins the scene; the store stays.
    void ApplySkin(SkinType type);
    void FollowLifecycle();

    int m_isCallback = 0;
    // The continue offer on screen has had its answer; a rating prompt waits for a game over.
    bool m_OfferAnswered = false;
    bool m_GradeDue = false;
    // The challenge last started, and the one waiting for start-up or the resume prompt.
    std::optional<records::Challenge> m_Challenge;
    std::optional<records::Challenge> m_PendingChallenge;
    std::optional<std::pair<int, uint64_t>> m_SeededRoundAfterStartup;
    // The paused round a replay was watched over, put back when the replay is left.
    std::optional<GamePlayManager::KeptRound> m_KeptRound;
    // The creation step ran; the first frame and the per-frame steps wait for it, so a manager
    // placed in a scene that is started some other way (a subsystem's test) stays passive.
    bool m_Created = false;
    int m_LifecycleListener = 0;
    // Cleared when this manager goes, so a notification arriving later does nothing.
    std::shared_ptr<GameManager*> m_Self;
};
