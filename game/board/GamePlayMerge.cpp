// The merge pass: the board rules decide it, the board plays what they decided on the bricks,
// the coin and the feedback, in the order the rules give.
#include <algorithm>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/board/BoardGeometry.h"
#include "game/board/Brick.h"
#include "game/board/BricksFactoryManager.h"
#include "game/board/GamePlayManager.h"
#include "game/board/MoneyManager.h"
#include "game/core/debug_manager.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/EffectManager.h"
#include "game/feedback/ScoreHitManager.h"
#include "game/feedback/ShakeManager.h"

namespace {

using Kind = rules::Event::Kind;

bool Has(const rules::Events& events, Kind kind) {
    return std::any_of(events.begin(), events.end(),
                       [kind](const rules::Event& e) { return e.kind == kind; });
}

}  // namespace

// Starts from the setup's config and lays the board's live values over it. A hit or combine value
// that PutBack restored can differ from the one in m_Setup, and the rules must see the live one.
rules::Config GamePlayManager::RulesConfig() const {
    rules::Config config = m_Setup.config;
    config.maxValue = m_MaxValue;
    config.maxValueScore = m_MaxValueScore;
    config.hitValue = m_HitValue;
    config.combineValue = m_CombineValue;
    config.coinAfterMerges = m_GiveMoneyForCombineTimes;
    return config;
}

// Copies the coin's slide state from the scene into the round. The rules work on m_Round alone, so
// this runs before they are asked for a pass, a coin or a notice; otherwise they would judge by an
// old slide.
void GamePlayManager::TakeOutsideFacts() {
    m_Round.coin.sliding = MoneyManager::Instance()->Tween();
}

// Runs one pass of the rules, then plays its events in one of three ways. A bonus clear is split
// between now and ToBouns, a stable board finishes the shot, and any other end leaves the board in
// Tween.
void GamePlayManager::Check() {
    TakeOutsideFacts();
    const rules::Config config = RulesConfig();
    // Read before the rules get m_Round, so the combine sounds number on from the merges made
    // before this pass. Starting at 2, two Survives events play sounds 2 and 3.
    int combineTimes = m_Round.mergesSinceShot;
    rules::Events events;
    const rules::PassEnd end = rules::RunPass(m_Round, config, events);
    if (end == rules::PassEnd::BonusClear) {
        // Splits the list at the first drop or move. With Merged, Survives, Dropped, Moved, the
        // first two play at once and the last two wait in ToBouns until the board has lifted. With
        // neither kind present, ToBouns gets an empty list and still runs the clear.
        const auto firstDrop = std::find_if(
            events.begin(), events.end(),
            [](const rules::Event& e) { return e.kind == Kind::Dropped || e.kind == Kind::Moved; });
        for (auto it = events.begin(); it != firstDrop; ++it)
            PlayEvent(*it, combineTimes);
        ToBouns(rules::Events(firstDrop, events.end()));
        return;
    }
    if (end == rules::PassEnd::Stable) {
        for (const rules::Event& event : events)
            PlayEvent(event, combineTimes);
        // The pass's events are already on the board here, so the game-over check sees the settled
        // bricks. When it ends the round, FinishStable and ResolveShot are skipped.
        if (CheckGameOver())
            return;
        rules::Events finish;
        rules::FinishStable(m_Round, config, m_Streams.CoinColumns(), finish);
        // Set before the finish events are played: a NoticeDue event sets Pause in ShowNotice, and
        // setting Handle afterwards would overwrite it.
        m_State = GameState::Handle;
        ResolveShot();
        Play(finish);
        return;
    }
    m_State = GameState::Tween;
    for (const rules::Event& event : events)
        PlayEvent(event, combineTimes);
    if (Has(events, Kind::Removed))
        RefreshScore();
}

// Plays a list outside a pass. The sound count is read from the round at the time of the call, so
// a delayed list numbers from the count as it is by then.
void GamePlayManager::Play(const rules::Events& events) {
    int combineTimes = m_Round.mergesSinceShot;
    for (const rules::Event& event : events)
        PlayEvent(event, combineTimes);
}

// Turns one event into changes on the board. Events must come in the order the rules gave them,
// because column and row mean the board as the earlier events left it. combineTimes is a reference
// so that the count carries over from one event to the next.
void GamePlayManager::PlayEvent(const rules::Event& event, int& combineTimes) {
    MoneyManager* coin = MoneyManager::Instance();
    // A shot's brick does not exist until its event creates it, so there is nothing to look up.
    // The other cases accept a null brick and skip what they would do with it.
    Brick* brick = event.kind == Kind::Shot ? nullptr : BrickAt(event.column, event.row);
    switch (event.kind) {
        case Kind::Shot: {
            std::vector<Brick*>& column = m_BricksDic[event.column];
            Brick* shot = BricksFactoryManager::Instance()->CreateBrick(event.column, event.row,
                                                                        event.value, m_MaxValue);
            if (shot != nullptr) {
                // The brick gets the board's moving counter before it starts to move, so its first
                // move is made with the counter in place.
                shot->CountMovingIn(&m_MovingBricks);
                column.push_back(shot);
                shot->MoveTarget();
            }
            return;
        }
        case Kind::NextDrawn:
            PlaceNext(BoardGeometry::kMiddleColumn, event.value);
            return;
        case Kind::ShotPushBack:
            AudioManager::Instance()->PlayHitAudio();
            return;
        case Kind::CoinTaken:
            coin->ShowTweener();
            AudioManager::Instance()->PlayMoneyAudio();
            CallUp(m_Calls.coinTaken, "coinTaken");
            return;
        case Kind::Removed:
            if (brick != nullptr) {
                // The brick is destroyed while the vector still holds its pointer, then its entry
                // is erased. Everything above moves down one index: after row 1 of four is
                // removed, the old row 2 is found at row 1, and later events count on that.
                DestroyBrick(*brick);
                std::vector<Brick*>& column = m_BricksDic[event.column];
                column.erase(column.begin() + event.row);
            }
            return;
        case Kind::Merged:
            // The tallies stand outside the null test, so a merge counts even when no brick is
            // found at its cell.
            ++m_Tally.merges;
            m_Tally.largest = std::max(m_Tally.largest, event.value);
            ++m_ShotMerges.count;
            m_ShotMerges.largest = std::max(m_ShotMerges.largest, event.value);
            if (brick != nullptr) {
                brick->RefreshNumber(event.value, m_MaxValue);
                gaProcessBigNumCount(event.value);
                // The brick's local position does not include the shift of the content root, so
                // the root's offset is added. A brick at y 3 under a root at y -1 shows its score
                // at y 2.
                const engine::Vec3 contentOffset =
                    m_ContentRoot != nullptr ? m_ContentRoot->LocalPosition() : engine::Vec3{};
                ShowScoreTweener(event.points, brick->Owner().LocalPosition() + contentOffset);
            }
            return;
        case Kind::Moved:
            if (brick != nullptr) {
                // The event carries the brick's new cell. Init sets it first, so that MoveTarget
                // starts with the new cell in place.
                brick->Init(event.column, event.row, event.value, m_MaxValue);
                brick->MoveTarget();
            }
            return;
        case Kind::CoinMoved:
            coin->MoveTarget(event.column, event.row);
            return;
        case Kind::SpeedRaised:
            SetLevelUpContent(event.skipped);
            return;
        case Kind::OverLimit:
            if (brick != nullptr)
                brick->RefreshNumber(-1, m_MaxValue);
            return;
        case Kind::Survives:
            if (brick != nullptr) {
                brick->ShowCombine();
                PlayCombineAudio(combineTimes++);
                PlayEffect(brick->Owner().LocalPosition(), brick->m_Number);
            }
            return;
        case Kind::Slides:
            if (brick != nullptr)
                brick->MoveToCombine(static_cast<int>(event.direction));
            return;
        case Kind::Shake:
            ShakeManager::Instance()->DoShake();
            return;
        case Kind::CoinPlaced:
            coin->Show(event.column, event.row);
            return;
        case Kind::NoticeDue:
            ShowNotice(event.value);
            return;
        // Dropped does nothing here, which lets ToBouns play its whole list after DropBricks has
        // already taken the dropped bricks out.
        case Kind::PushBack:
        case Kind::Stable:
        case Kind::Dropped:
            // The descent is the rules' own; drops are timed by the continue and the clear.
            return;
    }
}

void GamePlayManager::PlayCombineAudio(int times) {
    AudioManager::Instance()->PlayCombineAudio(times);
}

void GamePlayManager::PlayEffect(engine::Vec3 pos, int num) {
    EffectManager::Instance()->PlayEffect(pos, num);
}

void GamePlayManager::ShowScoreTweener(int score, engine::Vec3 pos) {
    ScoreHitManager::Instance()->ShowScore(score, pos);
}

void GamePlayManager::RefreshScore() {
    if (m_ScoreText != nullptr)
        m_ScoreText->text = std::to_string(m_Round.score);
}

// Passes on exactly 2048, 4096 and 8192. Another value between 2048 and 8192, such as 3000, is
// logged as an error, while 1024 or 16384 goes by silently.
void GamePlayManager::gaProcessBigNumCount(int num) {
    if (num == 2048 || num == 4096 || num == 8192) {
        if (m_Calls.bigValueMade)
            m_Calls.bigValueMade(num);
        return;
    }
    if (num > 2048 && num < 8192) {
        DebugManager::Instance()->LogError("GamePlayManager.gaProcessBigNumCount error");
    }
}
