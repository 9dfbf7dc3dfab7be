#include "game/board/GamePlayManager.h"

#include <algorithm>
#include <cmath>

#include "engine/app/context.h"
#include "engine/app/frame_clock.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/store/settings_store.h"
#include "game/ads/AdManager.h"
#include "game/board/BoardGeometry.h"
#include "game/board/Brick.h"
#include "game/board/BricksFactoryManager.h"
#include "game/board/Next.h"
#include "game/core/debug_manager.h"
#include "game/feedback/TextTweener.h"
#include "game/flow/GameManager.h"
#include "game/panels/GameUIManager.h"
#include "game/progress/GameDataManager.h"

namespace {

// Presses count only in the lower part of the screen, up to this viewport height.
constexpr float kInputAreaTop = 0.8f;
// The board content covers this share of the remaining distance to its target every frame.
constexpr float kDescentApproach = 0.3f;
// Descent units per second per unit of descent speed.
constexpr float kDescentPerSpeed = 6.0f;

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
    if (GameDataManager::Instance()->Course()) {
        if (m_TextTweener != nullptr)
            m_TextTweener->Show(-1, 0);
        m_State = GameState::StartWait;
    } else {
        if (m_TextTweener != nullptr)
            m_TextTweener->Hide();
        m_State = GameState::CourseHandle;
        GameUIManager::Instance()->ShowCourse();
    }
}

void GamePlayManager::GamePause() {
    m_State = GameState::Pause;
}

void GamePlayManager::GameHome() {
    m_State = GameState::None;
}

void GamePlayManager::WaitGameContinue() {
    m_State = GameState::ContinueWait;
}

void GamePlayManager::GameOver() {
    m_State = GameState::GameOver;
}

void GamePlayManager::ChangeState(GameState state) {
    m_State = state;
}

void GamePlayManager::GamePlay() {
    const bool hintShown = m_TextTweener != nullptr && m_TextTweener->Owner().ActiveSelf();
    m_State = hintShown ? GameState::StartWait : GameState::Tween;
}

void GamePlayManager::Update(float /*deltaTime*/) {
    switch (m_State) {
        case GameState::CourseHandle:
            CourseHandle();
            break;
        case GameState::StartWait:
            StartWait();
            break;
        case GameState::Handle:
            if (!CheckGameOver()) {
                Handle();
                Movement();
            }
            break;
        case GameState::Check:
            Check();
            Movement();
            break;
        case GameState::Tween:
            Tween();
            Movement();
            break;
        case GameState::None:
        case GameState::Pause:
        case GameState::ContinueWait:
        case GameState::GameOver:
            break;
    }
    HandleDebugKeys();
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
    return input.ScreenToViewport(input.PointerPosition()).y <= kInputAreaTop;
}

bool GamePlayManager::TrackPointer(int& column) {
    m_CombineOneTimes = 0;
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
    return input->PointerWentUp() && m_Press;
}

void GamePlayManager::Handle() {
    int column = 0;
    if (!TrackPointer(column))
        return;
    Selected(column, m_Next != nullptr ? m_Next->Value() : 0);
    m_Press = false;
}

void GamePlayManager::StartWait() {
    int column = 0;
    if (!TrackPointer(column))
        return;
    if (m_TextTweener != nullptr) {
        m_TextTweener->Stop();
        m_TextTweener->Hide();
    }
    LevelUpTween();
    Selected(column, m_Next != nullptr ? m_Next->Value() : 0);
    m_Press = false;
}

void GamePlayManager::CourseHandle() {
    m_CombineOneTimes = 0;
    const engine::Input* input = engine::Current().input;
    if (input == nullptr)
        return;
    const int column = PointerColumn();
    const int value = m_Next != nullptr ? m_Next->Value() : 0;
    if (input->PointerWentDown() && PressInInputArea()) {
        m_Press = true;
        PlaceNext(column, value);
        GameManager::Instance()->StopCourse();
    }
    if (input->PointerWentUp() && m_Press) {
        // The tutorial shot always goes into the middle column, wherever it is released.
        Selected(BoardGeometry::kMiddleColumn, value);
        GameManager::Instance()->CompleteCourse();
        m_Press = false;
        m_State = GameState::Handle;
    }
}

void GamePlayManager::Selected(int array, int value) {
    PlaceNext(BoardGeometry::kMiddleColumn, NextValue());
    m_Hit = true;
    std::vector<Brick*>& column = m_BricksDic[array];
    Brick* brick = BricksFactoryManager::Instance()->CreateBrick(
        array, static_cast<int>(column.size()), value, m_MaxValue);
    if (brick != nullptr) {
        column.push_back(brick);
        brick->MoveTarget();
    }
    m_State = GameState::Tween;
    m_LasetSelect = array;
}

void GamePlayManager::Movement() {
    const engine::FrameClock* clock = engine::Current().clock;
    const float frameTime = clock != nullptr ? clock->DeltaTime() : 0.0f;
    m_DownValue += GameDataManager::Instance()->DownSpeed() * frameTime * kDescentPerSpeed;
    if (m_ContentRoot == nullptr)
        return;
    const engine::Vec3 target{0, -std::trunc(m_DownValue), 0};
    m_ContentRoot->SetLocalPosition(
        engine::Lerp(m_ContentRoot->LocalPosition(), target, kDescentApproach));
}

bool GamePlayManager::CheckGameOver() {
    const float contentY = m_ContentRoot != nullptr ? m_ContentRoot->LocalPosition().y : 0.0f;
    const float lowest =
        contentY - BoardGeometry::kCellSize * static_cast<float>(LargestColumnCount());
    if (lowest > BoardGeometry::kBottomLine)
        return false;
    if (m_ContinueGame) {
        GameManager::Instance()->GameOver();
    } else if (GameDataManager::Instance()->AD() && !AdManager::Instance()->IsRewardLoaded()) {
        GameManager::Instance()->GameOver();
    } else {
        GameManager::Instance()->OpenContinuePanel();
    }
    return true;
}

void GamePlayManager::Tween() {
    for (const auto& [array, column] : m_BricksDic) {
        for (const Brick* brick : column) {
            if (brick->m_Tween)
                return;
        }
    }
    m_State = GameState::Check;
}

Brick* GamePlayManager::BrickAt(int array, int index) const {
    const auto it = m_BricksDic.find(array);
    if (it == m_BricksDic.end() || index < 0)
        return nullptr;
    const auto row = static_cast<size_t>(index);
    return row < it->second.size() ? it->second[row] : nullptr;
}

int GamePlayManager::ColumnCount(int array) const {
    const auto it = m_BricksDic.find(array);
    return it == m_BricksDic.end() ? 0 : static_cast<int>(it->second.size());
}

int GamePlayManager::LargestColumnCount() const {
    size_t largest = 0;
    for (const auto& [array, column] : m_BricksDic)
        largest = std::max(largest, column.size());
    return static_cast<int>(largest);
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
    // The candidates of the last pass may include it; they are found again by the next pass.
    m_ChangeList.clear();
    brick.Owner().GetScene().Destroy(brick.Owner());
}

BoardSnapshot GamePlayManager::Snapshot() {
    BoardSnapshot snapshot;
    for (const auto& [array, column] : m_BricksDic) {
        std::vector<int>& values = snapshot.columns[array];
        for (const Brick* brick : column)
            values.push_back(brick->m_Number);
    }
    snapshot.brickNumDic = m_BrickNumDic;
    snapshot.downValue = m_DownValue;
    return snapshot;
}
