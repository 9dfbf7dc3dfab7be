#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "game/board/BoardCalls.h"
#include "game/core/scene_singleton.h"
#include "game/round/BoardRules.h"
#include "game/round/GameState.h"
#include "game/round/RoundEvents.h"
#include "game/round/RoundSeeds.h"
#include "game/round/RoundSetup.h"
#include "game/round/RoundStreams.h"
#include "game/round/RoundTally.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

class Brick;
class Next;
class AimGuide;
class TextTweener;

// The play board controller: owns the columns of bricks, runs the frame tick of a round, turns
// pointer input into shots, moves the board down, runs the merge passes and decides when the
// board has reached the bottom line. The flow controller reads and sets its state.
class GamePlayManager : public SceneSingleton<GamePlayManager> {
  public:
    // Column number -> the column's bricks in row order (list position = row). After a board is
    // built it holds exactly the keys 0-4, which every pass over all columns walks in order.
    using BricksDictionary = std::map<int, std::vector<Brick*>>;

    // Fields, in declaration order. Scene settings (object references and tuning numbers) are
    // set by the scene description; the running round itself is m_Round, which only the board
    // rules change.
    int m_MaxScore = 0;
    // Units one shot pushes the board back up.
    float m_HitValue = 0;
    // Push-back per doubling of a merge.
    float m_CombineValue = 0;
    // The board's value limit, and the score of a merge that goes over it.
    int m_MaxValue = 0;
    int m_MaxValueScore = 0;
    // The whole play screen, shown and hidden as a unit.
    engine::SceneObject* m_Content = nullptr;
    engine::TextLabel* m_ScoreText = nullptr;
    engine::TextLabel* m_MaxScoreText = nullptr;
    Next* m_Next = nullptr;
    // Where a held press would shoot: the lane and the landing cell.
    AimGuide* m_Aim = nullptr;
    // The moving board content; its local y is minus the descent.
    engine::SceneObject* m_ContentRoot = nullptr;
    // The canvas whose rectangle pointer positions are converted into.
    engine::SceneObject* m_Canvas = nullptr;
    // The start hint, pulsing while the board waits for the first shot.
    TextTweener* m_TextTweener = nullptr;
    // The speed-level notice.
    TextTweener* m_LevelUpTweenr = nullptr;
    engine::TextLabel* m_LevelUpText = nullptr;
    engine::Image* m_levelBg = nullptr;
    bool m_isOpenLevelUpTip = false;
    GameState m_State = GameState::None;
    // Merges needed before a board coin may appear.
    int m_GiveMoneyForCombineTimes = 15;
    // The running round's setup (its mode's rules, the tutorial), taken when the board is built.
    RoundSetup m_Setup;
    // The bricks that show m_Round's columns, row for row.
    BricksDictionary m_BricksDic;
    // The running round: values, score, counts, coin, descent and the merge counters.
    rules::Round m_Round;
    // A press that started in the input area is being held.
    bool m_Press = false;
    // The canvas rectangle, taken from m_Canvas on first use.
    const engine::SceneObject* m_Rect = nullptr;
    // The debug keys (T opens the 2048 notice, D wipes every stored value) act only while this
    // is on; the game switches it on only when started with its debug option.
    bool m_DebugKeys = false;

    // Where new rounds get their seeds; the app sets it from its run seed before the first round.
    rules::RoundSeeds m_RoundSeeds;

    // Read-only properties.
    int Score() const { return m_Round.score; }
    int MaxSocre() const { return m_MaxScore; }
    float DownValue() const { return m_Round.descent; }
    GameState State() const { return m_State; }
    BricksDictionary& BricksDic() { return m_BricksDic; }
    std::map<int, int>& BrickNumDic() { return m_Round.counts; }
    bool BoolContinueGame() const { return m_Round.continueUsed; }
    // Coins collected on the board in this round.
    int GetMoney() const { return m_Round.roundCoins; }
    void SetGetMoney(int value) { m_Round.roundCoins = value; }

    // Start-up: builds the board from the stored progress, then hides it.
    void Init() override;
    void Show();
    void Hide();
    // Starts play: the tutorial shot while the tutorial is not complete, else the wait for the
    // first shot.
    void GameStartForWait();
    void GamePause();
    void GameHome();
    void WaitGameContinue();
    void GameOver();
    void ChangeState(GameState state);
    // Resumes after the pause panel.
    void GamePlay();

    void Update(float deltaTime) override;
    // Called once each time a shot has resolved, with the round as it then stands: the board
    // waits for input again (the tutorial shot resolves at once). Set by the composition root.
    std::function<void(const ShotResolution&)> m_OnShotResolved;
    // Called when the round has ended, with how it ended. Set by the composition root.
    std::function<void(const RoundResult&)> m_OnRoundEnded;
    // What the board asks of the flow and the panels; bound by the composition root.
    BoardCalls m_Calls;
    // The running round's counts for its record, and the recording and playback hooks.
    RoundTally m_Tally;
    RoundHooks m_RoundHooks;
    // While a replay plays, the pointer is ignored and the shots come from ScriptShot.
    bool m_ScriptedInput = false;
    // The column the next tick shoots into while the input is scripted (-1: none).
    void ScriptShot(int column) { m_ScriptedShot = column; }
    // The board has run its tick in the current frame.
    bool TickedThisFrame() const;
    // Shows where a held press would shoot, or hides it.
    void ShowAim(bool aiming);

    // Fires a shot of `value` into column `array`.
    void Selected(int array, int value);
    // One frame of descent.
    void Movement();
    // The bottom-line test; true when the round cannot go on unchanged (the flow controller has
    // been told).
    bool CheckGameOver();
    // Whether the bottom line offers the continue: once a round, with ads on only when a
    // rewarded video is ready, and in a replay as it was when the round was played.
    bool OffersContinue() const;
    void CourseHandle();
    void StartWait();
    void Handle();
    // Waits for the bricks' tweens, then runs a merge pass.
    void Tween();

    // One merge pass of the rules, played.
    void Check();
    void PlayCombineAudio(int times);
    void PlayEffect(engine::Vec3 pos, int num);
    void ShowScoreTweener(int score, engine::Vec3 pos);
    void RefreshScore();
    void gaProcessBigNumCount(int num);

    // The value of the next waiting brick.
    int NextValue();
    // Prepares the speed-level notice; `Leapfrogto` when a level was skipped.
    void SetLevelUpContent(bool Leapfrogto);
    // Shows a pending speed-level notice.
    void LevelUpTween();
    // The board's banner (the speed-level notice's) with the text it holds: it pulses, then
    // fades out.
    void ShowBanner();
    // The bonus clear's moment: the board flashes and the banner says what happened.
    void CelebrateBonusClear();
    // A full-screen flash over the board, faded out by CelebrateBonusClear.
    engine::Image* m_ClearFlash = nullptr;

    // The running round's seed: every rule draw of the round comes from streams derived from it.
    uint64_t RoundSeed() const { return m_Streams.Seed(); }
    // The running round's draws as they stand.
    const rules::RoundStreams& Streams() const { return m_Streams; }
    // The next fresh board plays the round of `seed` instead of the run's next one.
    void SeedNextRound(uint64_t seed) { m_SeedForNextRound = seed; }

    // Builds the board from the stored progress (state None): the round's setup and the stored
    // round come through the board's calls.
    void RefreshInitInfo();
    void ClearData();
    void LoadData(const SavedRound& stored);
    // The paused round as it stands, kept while a replay plays on the board; put back, it goes
    // on exactly where it was (so its own record stays watchable).
    struct KeptRound {
        rules::Round round;
        rules::RoundStreams streams{0};
        bool streamsPlayed = false;
        RoundTally tally;
        int resumedSteps = 0;
        float hitValue = 0;
        float combineValue = 0;
        int maxScore = 0;
        bool levelUpTip = false;
        bool hintShown = false;
        engine::Vec3 contentPosition;
        int nextColumn = 0;
        int nextValue = 0;
    };
    // Whether the round can be kept exactly: it is paused from outside and no wait of the
    // board (a bonus clear, a continue's lift) is running.
    bool CanKeepRound() const;
    KeptRound KeepRound() const;
    // The kept round back on the board, paused as it was.
    void PutBack(const KeptRound& kept);

    // The round's one continue: the lower rows drop away and the board lifts to the top.
    void ContinueGame();
    // The bonus clear after a merge over the limit: the board lifts, then every numbered brick
    // drops off (`drops`, the rules' Dropped and Moved events).
    void ToBouns(rules::Events drops);

    // Places a board coin when enough merges were made.
    void GiveMoney();
    // The column for a new coin: one with at most six bricks, or -1 when there is none.
    int RandomMoneyArray();

    // Opens the big-number notice for `num` when one is due.
    void openAchievement(int num);
    // Shows the big-number notice for `num` and pauses the board.
    void ShowNotice(int num);

    // The running round as the progress store keeps it, and as it ends.
    BoardSnapshot Snapshot();
    RoundResult Result() const { return {m_Round.score, m_Round.roundCoins, m_Tally}; }

    // The merges the last shot has made so far, for whoever tells the player about them: how
    // many (a chain's steps count one each) and the largest value they made.
    struct ShotMerges {
        int count = 0;
        int largest = 0;
    };
    const ShotMerges& MergesOfShot() const { return m_ShotMerges; }

  private:
    // The rules' settings of this board: the round's setup with the scene's value limit and
    // coin pace.
    rules::Config RulesConfig() const;
    // Takes the fact the round does not own into m_Round before a rule runs: whether the coin's
    // slide still runs.
    void TakeOutsideFacts();
    // Plays the rules' events on the bricks, the coin and the feedback, in order.
    void Play(const rules::Events& events);
    void PlayEvent(const rules::Event& event, int& combineTimes);

    // Builds the bricks that show m_Round's columns, each at rest in its cell.
    void BuildBricks();
    // The brick at (array, index), or null.
    Brick* BrickAt(int array, int index) const;
    void DestroyBrick(Brick& brick);

    // The column under the pointer, and whether it is inside the input area.
    int PointerColumn();
    bool PressInInputArea() const;
    // Steps 1-4 of the input handling; true when a counted press was released this frame.
    bool TrackPointer(int& column);
    // The shot of this tick: the scripted one while the input is scripted, else the pointer's.
    bool TakeShot(int& column);
    void Tick();
    void PlaceNext(int index, int value);
    void SetContentRootPosition(engine::Vec3 position);
    void HandleDebugKeys();
    // Tells the round hooks of an input from outside the board's tick.
    void Received(RoundAction action);

    // A bonus clear or a continue's lift holds the board in `waiting` until PlayOn; a pause
    // taken meanwhile (m_Held) keeps holding it until GamePlay.
    void HoldUntilPlayOn(GameState waiting);
    void PlayOn();

    // Runs `step` after `seconds`, on the frame loop.
    void After(float seconds, std::function<void()> step);
    // Drops the bricks of the Dropped events; returns the time until the last has landed.
    float DropBricks(const rules::Events& events);

    // Raises the completion at the start of the board's next step, when the board still waits
    // for input then (a notice may have paused it): the save then sees the board as the whole
    // frame of the resolving pass left it.
    void ResolveShot() { m_ShotResolving = true; }
    void RaiseShotResolved();

    // Picks the draws of the board RefreshInitInfo builds: a stored round draws on from its
    // stored counts; a fresh board takes the seed asked for, else the run's next round seed (a
    // round nobody shot in yet starts again on its own seed); the cosmetic draws follow.
    void BeginRoundDraws(const SavedRound& stored);

    // The running round's draws; m_StreamsSeeded once a seed was given, m_StreamsPlayed once a
    // shot drew from them (a fresh board then needs a new seed).
    rules::RoundStreams m_Streams{0};
    bool m_StreamsSeeded = false;
    bool m_StreamsPlayed = false;
    std::optional<uint64_t> m_SeedForNextRound;
    // Bricks in the columns whose tweens run; each brick counts itself in and out.
    int m_MovingBricks = 0;
    std::function<void()> m_AchievementCallBack;
    bool m_ShotResolving = false;
    bool m_Held = false;
    bool m_WaitRunning = false;
    GameState m_WaitState = GameState::Pause;
    int m_ScriptedShot = -1;
    // Inside the board's own tick: what it does there is not an input from outside.
    bool m_InTick = false;
    // The tick whose inputs are being applied before it (-1 outside).
    int m_TickStep = -1;
    // The steps a stored round had played when it was saved: its steps count on from there.
    int m_ResumedSteps = 0;
    ShotMerges m_ShotMerges;
};
