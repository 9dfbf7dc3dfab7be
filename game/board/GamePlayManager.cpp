/*
 * Runs the board's state machine and ties it to the round rules. Update calls Tick once a frame; a
 * shot goes through TakeShot to Selected, where rules::Shoot changes m_Round and Play shows the
 * resulting events on the bricks. The state then becomes Tween, which waits until m_MovingBricks
 * is zero, and after it Check, which runs a merge pass. The flow steers the board from outside
 * through GameStartForWait, ChangeState and GamePlay, whose inputs are reported to the round
 * hooks. Snapshot and Result hand the round out as it stands.
 */
#include "game/board/GamePlayManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/app/context.h"
#include "engine/app/frame_clock.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"
#include "game/board/AimGuide.h"
#include "game/board/BoardGeometry.h"
#include "game/board/Brick.h"
#include "game/board/BricksFactoryManager.h"
#include "game/board/Next.h"
#include "game/core/debug_manager.h"
#include "game/feedback/TextTweener.h"
#include "game/round/RoundSetup.h"

namespace {

// Presses count only in the lower part of the screen, up to this viewport height.
constexpr float kInputAreaTop = 0.8f;

}  // namespace

void GamePlayManager::Init() {
    SceneSingleton::Init();
    RefreshInitInfo();
    Hide();
}

void GamePlayManager::Show() {
    if (m_Content != nullptr)
        m_Content->SetActive(true);
}

void GamePlayManager::Hide() {
    if (m_Content != nullptr)
        m_Content->SetActive(false);
}

void GamePlayManager::GameStartForWait() {
    m_Held = false;
    // A negative count means the round has not started. The first start takes the count from
    // m_ResumedSteps, which is 0 for a fresh board, and calls the ready hook; a start while the
    // count already runs is reported as a closed notice.
    if (m_Tally.ticks < 0) {
        m_Tally.ticks = m_ResumedSteps;
        if (m_RoundHooks.ready)
            m_RoundHooks.ready();
    } else {
        Received(RoundAction::NoticeClosed);
    }
    if (m_Round.tutorialComplete) {
        if (m_TextTweener != nullptr)
            m_TextTweener->Show(-1, 0);
        m_State = GameState::StartWait;
    } else {
        if (m_TextTweener != nullptr)
            m_TextTweener->Hide();
        m_State = GameState::CourseHandle;
        CallUp(m_Calls.showCourse, "showCourse");
    }
}

void GamePlayManager::GamePause() {
    ChangeState(GameState::Pause);
}

void GamePlayManager::GameHome() {
    ChangeState(GameState::None);
}

void GamePlayManager::WaitGameContinue() {
    m_State = GameState::ContinueWait;
}

void GamePlayManager::GameOver() {
    ChangeState(GameState::GameOver);
}

// m_State is written last, so the hooks and m_OnRoundEnded still see the old state. The GameOver
// case depends on that to tell a declined continue from a plain end.
void GamePlayManager::ChangeState(GameState state) {
    switch (state) {
        case GameState::Pause:
            Received(RoundAction::Pause);
            m_Held = true;
            break;
        case GameState::GameOver:
            Received(m_State == GameState::ContinueWait ? RoundAction::ContinueDeclined
                                                        : RoundAction::End);
            // The round has ended: the progress store takes it as it ended.
            if (m_OnRoundEnded)
                m_OnRoundEnded(Result());
            break;
        case GameState::None:
            Received(RoundAction::End);
            break;
        default:
            break;
    }
    m_State = state;
}

void GamePlayManager::Received(RoundAction action) {
    // Actions the board causes inside its own tick are left out, as are those that come before the
    // round's count has started.
    if (m_InTick || m_Tally.ticks < 0 || !m_RoundHooks.action)
        return;
    // During beforeTick the action belongs to the tick about to run; at other times it belongs to
    // the next one. When tick 7 starts, the count is already 8: an action from beforeTick(7) is
    // filed under 7, one arriving after the tick under 8.
    m_RoundHooks.action(m_TickStep >= 0 ? m_TickStep : m_Tally.ticks, action);
}

void GamePlayManager::GamePlay() {
    Received(RoundAction::Resume);
    m_Held = false;
    // A bonus clear or a continue's lift still running goes on holding the board.
    if (m_WaitRunning) {
        m_State = m_WaitState;
        return;
    }
    // An active hint means the first shot is still to come. Otherwise play resumes in Tween, which
    // lets running slides finish and then goes on to Check.
    const bool hintShown = m_TextTweener != nullptr && m_TextTweener->Owner().ActiveSelf();
    m_State = hintShown ? GameState::StartWait : GameState::Tween;
}

void GamePlayManager::Update(float /*deltaTime*/) {
    // Until GameStartForWait sets the count, the board ticks without counting, without hooks and
    // without touching the aim.
    if (m_Tally.ticks < 0) {
        Tick();
        return;
    }
    // From here m_Tally.ticks already holds the number of the next tick, which is why Selected
    // subtracts 1 when it reports a shot.
    const int tick = m_Tally.ticks++;
    if (const engine::FrameClock* clock = engine::Current().clock)
        m_Tally.lastTickFrame = clock->FrameCount();
    m_TickStep = tick;
    if (m_RoundHooks.beforeTick)
        m_RoundHooks.beforeTick(tick);
    m_TickStep = -1;
    Tick();
    // Read after Tick, so a shot fired in this tick, which leaves the state at Tween, already
    // hides the aim.
    const bool ready = m_State == GameState::Handle || m_State == GameState::StartWait ||
                       m_State == GameState::CourseHandle;
    if (m_Next != nullptr)
        m_Next->ShowReady(ready);
    ShowAim(ready && m_Press);
    if (m_State != GameState::Pause && m_State != GameState::ContinueWait &&
        m_State != GameState::GameOver && m_State != GameState::None)
        ++m_Tally.playTicks;
    if (m_RoundHooks.afterTick)
        m_RoundHooks.afterTick(tick);
}

void GamePlayManager::ShowAim(bool aiming) {
    if (m_Aim == nullptr)
        return;
    if (!aiming || m_Next == nullptr || m_Next->m_Image == nullptr) {
        m_Aim->Hide();
        return;
    }
    const int column = m_Next->Index();
    const auto bricks = m_BricksDic.find(column);
    // Rows count from 0, so the number of bricks is the landing row: with rows 0 to 2 filled, the
    // shot lands in row 3.
    const int row = bricks == m_BricksDic.end() ? 0 : static_cast<int>(bricks->second.size());
    const float contentY = m_ContentRoot != nullptr ? m_ContentRoot->LocalPosition().y : 0;
    m_Aim->Show(column, row, contentY, m_Next->m_Image->sprite);
}

bool GamePlayManager::TickedThisFrame() const {
    const engine::FrameClock* clock = engine::Current().clock;
    return clock != nullptr && clock->InBehaviours() &&
           m_Tally.lastTickFrame == clock->FrameCount();
}

void GamePlayManager::Tick() {
    m_InTick = true;
    // Comes before the state's own step, so a resolved shot is reported before this tick can fire
    // another.
    RaiseShotResolved();
    switch (m_State) {
        case GameState::CourseHandle:
            CourseHandle();
            break;
        case GameState::StartWait:
            StartWait();
            break;
        case GameState::Handle:
            // The line is tested before input is read, so a board that has reached it neither
            // takes a shot nor moves further in this tick.
            if (!CheckGameOver()) {
                Handle();
                Movement();
            }
            break;
        case GameState::Check:
            Check();
            // A pass that ended the round leaves the board where it ended.
            if (m_State != GameState::GameOver)
                Movement();
            break;
        case GameState::Tween:
            // The descent goes on while the bricks are still sliding.
            Tween();
            Movement();
            break;
        case GameState::None:
        case GameState::Pause:
        case GameState::ContinueWait:
        case GameState::GameOver:
            break;
    }
    m_InTick = false;
    // Runs with m_InTick off, so an action raised by a debug key can reach the hooks as an outside
    // input.
    HandleDebugKeys();
}

void GamePlayManager::RaiseShotResolved() {
    if (!m_ShotResolving)
        return;
    // Cleared before the state is tested: a completion that finds the board in another state is
    // dropped, not kept for later.
    m_ShotResolving = false;
    if (m_State != GameState::Handle)
        return;
    if (m_OnShotResolved)
        m_OnShotResolved({Snapshot(), m_Round.score, m_Round.continueUsed});
}

void GamePlayManager::HandleDebugKeys() {
    if (!m_DebugKeys)
        return;
    const engine::Input* input = engine::Current().input;
    if (input == nullptr)
        return;
    if (input->KeyWentDown("t")) {
        engine::log::Info("키누르기T");
        openAchievement(2048);
    } else if (input->KeyWentDown("d")) {
        if (engine::SettingsStore* store = engine::Current().store)
            store->DeleteAll();
        engine::log::Info("데이터삭제");
    }
}

int GamePlayManager::PointerColumn() {
    const engine::Input& input = *engine::Current().input;
    if (m_Rect == nullptr)
        m_Rect = m_Canvas;
    const engine::Vec2 screen = input.PointerPosition();
    const float x = m_Rect != nullptr ? input.ScreenToLocalPointInRectangle(*m_Rect, screen).x
                                      : input.ScreenToCanvas(screen).x;
    return BoardGeometry::ColumnAt(x);
}

bool GamePlayManager::PressInInputArea() const {
    const engine::Input& input = *engine::Current().input;
    // TrackPointer and CourseHandle ask this only when the pointer goes down, so a press that
    // began low enough may be dragged above the limit and still shoot.
    return input.ScreenToViewport(input.PointerPosition()).y <= kInputAreaTop;
}

bool GamePlayManager::TrackPointer(int& column) {
    // Reset on every tick that waits for input, so the count starts from zero for the next shot.
    m_Round.mergesSinceShot = 0;
    const engine::Input* input = engine::Current().input;
    if (input == nullptr)
        return false;
    column = PointerColumn();
    if (input->PointerWentDown() && PressInInputArea()) {
        m_Press = true;
        PlaceNext(column, m_Next != nullptr ? m_Next->Value() : 0);
    }
    if (input->PointerHeld() && m_Press)
        PlaceNext(column, m_Next != nullptr ? m_Next->Value() : 0);
    // A release counts only if its press began in the input area. m_Press stays set here; the
    // callers clear it after the shot.
    return input->PointerWentUp() && m_Press;
}

bool GamePlayManager::TakeShot(int& column) {
    if (!m_ScriptedInput)
        return TrackPointer(column);
    m_Round.mergesSinceShot = 0;
    column = m_ScriptedShot;
    // Taken once, or the next waiting tick would fire the same shot again.
    m_ScriptedShot = -1;
    return column >= 0;
}

void GamePlayManager::Handle() {
    int column = 0;
    if (!TakeShot(column))
        return;
    Selected(column, m_Next != nullptr ? m_Next->Value() : 0);
    m_Press = false;
}

void GamePlayManager::StartWait() {
    int column = 0;
    if (!TakeShot(column))
        return;
    if (m_TextTweener != nullptr) {
        m_TextTweener->Stop();
        // GamePlay reads whether the hint is active to choose the state after a pause, so it has
        // to go with the first shot.
        m_TextTweener->Hide();
    }
    LevelUpTween();
    Selected(column, m_Next != nullptr ? m_Next->Value() : 0);
    m_Press = false;
}

void GamePlayManager::CourseHandle() {
    m_Round.mergesSinceShot = 0;
    const engine::Input* input = engine::Current().input;
    if (input == nullptr)
        return;
    const int column = PointerColumn();
    const int value = m_Next != nullptr ? m_Next->Value() : 0;
    if (input->PointerWentDown() && PressInInputArea()) {
        m_Press = true;
        PlaceNext(column, value);
        CallUp(m_Calls.stopCourse, "stopCourse");
    }
    if (input->PointerWentUp() && m_Press) {
        // The tutorial shot always goes into the middle column, wherever it is released.
        Selected(BoardGeometry::kMiddleColumn, value);
        m_Round.tutorialComplete = true;
        CallUp(m_Calls.completeCourse, "completeCourse");
        m_Press = false;
        // Selected has left the state at Tween. Handle opens input at once, and RaiseShotResolved
        // reports the shot in the next tick only if it finds this state.
        m_State = GameState::Handle;
        ResolveShot();
    }
}

void GamePlayManager::Selected(int array, int value) {
    TakeOutsideFacts();
    m_Round.next = value;
    rules::Events events;
    // NextWaiting draws before Shoot can refuse the column. Putting the counts back on refusal
    // keeps a failed shot from shifting the later draws of the round.
    const rules::StreamCounts drawn = m_Streams.Counts();
    if (!rules::Shoot(m_Round, RulesConfig(), array, m_Streams.NextWaiting(), events)) {
        m_Streams.Restore(drawn);
        DebugManager::Instance()->LogError("GamePlayManager.Selected: no column " +
                                           std::to_string(array));
        return;
    }
    ++m_Tally.shots;
    m_Tally.largest = std::max(m_Tally.largest, value);
    m_ShotMerges = {};
    // Update has already raised the count, so the shot belongs to the tick before it: with ticks
    // at 8, it is reported for tick 7.
    if (m_RoundHooks.shot && m_Tally.ticks > 0)
        m_RoundHooks.shot(m_Tally.ticks - 1, array);
    m_StreamsPlayed = true;
    Play(events);
    m_State = GameState::Tween;
}

void GamePlayManager::Movement() {
    const engine::FrameClock* clock = engine::Current().clock;
    rules::Descend(m_Round, clock != nullptr ? clock->DeltaTime() : 0.0f);
    if (m_ContentRoot == nullptr)
        return;
    // The target is in whole units: a descent of 12.7 gives -12. The content then covers the share
    // kDescentApproach of the remaining way each frame, so a push-back glides instead of jumping.
    const engine::Vec3 target{0, -std::trunc(m_Round.descent), 0};
    m_ContentRoot->SetLocalPosition(
        engine::Lerp(m_ContentRoot->LocalPosition(), target, kDescentApproach));
}

bool GamePlayManager::CheckGameOver() {
    // Tests where the content is shown, which can trail m_Round.descent, so the outcome follows
    // what the player sees.
    const float contentY = m_ContentRoot != nullptr ? m_ContentRoot->LocalPosition().y : 0.0f;
    if (!rules::ReachesBottomLine(m_Round, contentY))
        return false;
    // m_State is not changed here; that is left to the call, through methods such as
    // WaitGameContinue and GameOver.
    if (OffersContinue())
        CallUp(m_Calls.openContinuePanel, "openContinuePanel");
    else
        CallUp(m_Calls.gameOver, "gameOver");
    return true;
}

bool GamePlayManager::OffersContinue() const {
    if (m_Round.continueUsed)
        return false;
    // A recorded answer takes precedence, so a replay takes the same branch as the round did. An
    // empty result falls through to the live question.
    if (m_RoundHooks.recordedOffer) {
        if (const std::optional<bool> offered = m_RoundHooks.recordedOffer())
            return *offered;
    }
    return AskUp(m_Calls.continueAvailable, "continueAvailable");
}

void GamePlayManager::Tween() {
    if (m_MovingBricks > 0)
        return;
    // The merge pass itself runs in the next tick.
    m_State = GameState::Check;
}

Brick* GamePlayManager::BrickAt(int array, int index) const {
    const auto it = m_BricksDic.find(array);
    if (it == m_BricksDic.end() || index < 0)
        return nullptr;
    const auto row = static_cast<size_t>(index);
    return row < it->second.size() ? it->second[row] : nullptr;
}

void GamePlayManager::PlaceNext(int index, int value) {
    if (m_Next != nullptr)
        m_Next->Init(index, value);
}

void GamePlayManager::SetContentRootPosition(engine::Vec3 position) {
    if (m_ContentRoot != nullptr)
        m_ContentRoot->SetLocalPosition(position);
}

void GamePlayManager::DestroyBrick(Brick& brick) {
    // Counted out first: a brick destroyed in mid-slide could otherwise leave m_MovingBricks above
    // zero, and Tween would go on waiting.
    brick.CountMovingIn(nullptr);
    brick.Owner().GetScene().Destroy(brick.Owner());
}

BoardSnapshot GamePlayManager::Snapshot() {
    BoardSnapshot snapshot;
    // The board's columns once it is built (all five), none before.
    for (const auto& [array, bricks] : m_BricksDic) {
        // Only the column numbers come from m_BricksDic. The values come from m_Round, which the
        // rules change at once, so a snapshot does not depend on how far the slides have got.
        std::vector<int>& values = snapshot.columns[array];
        for (const rules::Cell& cell : m_Round.columns.at(static_cast<size_t>(array)))
            values.push_back(cell.value);
    }
    snapshot.brickNumDic = m_Round.counts;
    snapshot.downValue = m_Round.descent;
    snapshot.downSpeed = m_Round.speed;
    snapshot.noticeShown = m_Round.noticeShown;
    snapshot.roundCoins = m_Round.roundCoins;
    if (m_StreamsSeeded) {
        const rules::StreamCounts counts = m_Streams.Counts();
        // The count is negative before the round starts and would turn into a huge unsigned
        // number, so -1 is stored as 0 steps.
        snapshot.draws = RoundDraws{.seed = m_Streams.Seed(),
                                    .waitingBricks = counts.waitingBricks,
                                    .coinDraws = counts.coinDraws,
                                    .steps = static_cast<uint64_t>(std::max(0, m_Tally.ticks))};
    }
    return snapshot;
}

namespace {

void LogUnbound(const char* name) {
    DebugManager::Instance()->LogError(std::string("GamePlayManager: the call ") + name +
                                       " is not bound");
}

}  // namespace

// A call that is not bound is logged by name and skipped, so the board keeps running without it.
void CallUp(const std::function<void()>& call, const char* name) {
    if (call) {
        call();
        return;
    }
    LogUnbound(name);
}

// An unbound question counts as no: without continueAvailable and without a recorded answer,
// reaching the line leads to gameOver.
bool AskUp(const std::function<bool()>& call, const char* name) {
    if (call)
        return call();
    LogUnbound(name);
    return false;
}
