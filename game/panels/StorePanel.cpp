/*
 * Builds the skin store's grid of cards from the catalogue and runs the panel's opening, closing
 * and not-enough-coins hint. Init hides the panel and makes one card per entry by copying the
 * template; m_SkinList then finds a card by its type for Refresh and CelebrateUnlock. Open and
 * Close write the movement into the first show entry before they start the fade. The scroll
 * position is the card root's own y, which Open resets and Close takes into account.
 */
#include "game/panels/StorePanel.h"

#include <cmath>

#include "engine/app/context.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_runner.h"
#include "game/core/debug_manager.h"
#include "game/panels/EscapeKey.h"
#include "game/panels/GameUIManager.h"
#include "game/panels/Skin.h"
#include "game/panels/StoreScroll.h"
#include "game/progress/GameDataManager.h"
#include "game/skins/ConfigeManager.h"

namespace {

// The interface picture a card's buttons take from the card's own skin.
constexpr const char* kCardButtonPicture = "ButtonWide";

}  // namespace

void StorePanel::Init() {
    Out();
    Hide();
    m_inEase = engine::Ease::OutBack;
    m_outEase = engine::Ease::InBack;
    if (m_Hit != nullptr)
        m_Hit->SetActive(false);
    AddCards();
}

void StorePanel::AddCards() {
    if (m_Skin == nullptr || m_SkinRoot == nullptr) {
        DebugManager::Instance()->LogError("StorePanel.Init: no card template or card root");
        return;
    }
    engine::Scene& scene = Owner().GetScene();
    GameDataManager* data = GameDataManager::Instance();
    int index = 0;
    for (const auto& info : ConfigeManager::Instance()->Config()) {
        engine::SceneObject& copy = scene.Instantiate(m_Skin->Owner(), m_SkinRoot);
        copy.SetLocalScale({1, 1, 1});
        // Cards fill a row from left to right, then go down. With the default grid, index 5 is
        // column 1, row 2, at x = -135 + 270 = 135 and y = -800. m_Columns must not be 0.
        const int column = index % m_Columns, row = index / m_Columns;
        copy.SetLocalPosition(m_FirstCell + engine::Vec3{m_CellSize.x * static_cast<float>(column),
                                                         -m_CellSize.y * static_cast<float>(row),
                                                         0});
        copy.SetActive(true);
        Skin* card = copy.GetComponent<Skin>();
        // One card is kept per type: a second entry with the same type would replace the first
        // here, and the earlier card would get no further refreshes.
        m_SkinList[info->m_Type] = card;
        // Set before Init, whose SkinState call already puts this picture on the buttons.
        card->SetButtonPicture(info->GetSpriteByName(kCardButtonPicture));
        card->Init(info->m_StoreTexture, info->m_StoreUseIcon, info->m_Type, info->m_Price,
                   info->m_hexcolor, data->SkinState(info->m_Type));
        ++index;
    }
    if (m_Scroll != nullptr) {
        // Rounds up so that a part-filled last row counts: 7 cards in 2 columns give 4 rows, a
        // height of 1600 plus the padding.
        const int rows = (index + m_Columns - 1) / m_Columns;
        m_Scroll->m_ContentHeight = m_CellSize.y * static_cast<float>(rows) + m_BottomPadding;
    }
}

void StorePanel::CelebrateUnlock(SkinType type) {
    const auto card = m_SkinList.find(type);
    if (card != m_SkinList.end() && card->second != nullptr)
        card->second->CelebrateUnlock();
}

// Overwrites only the first entry of the show list; the others keep their values. An empty list is
// left alone.
void StorePanel::SetFirstMoveEntry(engine::Vec3 start, engine::Vec3 end) {
    if (m_ShowList.empty())
        return;
    m_ShowList.front().m_StartValue = start;
    m_ShowList.front().m_EndValue = end;
}

void StorePanel::Open(std::function<void()> callBack, float dealy) {
    if (m_SkinRoot != nullptr) {
        // Puts the grid back at its top while keeping x and z, so a scroll from the last visit
        // does not remain.
        engine::Vec3 position = m_SkinRoot->LocalPosition();
        position.y = 0;
        m_SkinRoot->SetLocalPosition(position);
    }
    SetFirstMoveEntry({0, 0, 0}, {0, -1000, 0});
    Refresh();
    m_Dealy = dealy;
    FadeIn(std::move(callBack));
}

void StorePanel::Update(float /*deltaTime*/) {
    if (EscapeCloses(*this))
        GameUIManager::Instance()->CloseStorePanel(nullptr, 0);
}

void StorePanel::Close(std::function<void()> callBack, float dealy) {
    const float scrolled = m_SkinRoot == nullptr ? 0 : m_SkinRoot->LocalPosition().y;
    // The scroll offset is taken off the drop: an unscrolled grid gets an end value of -568, one
    // scrolled by 300 gets -868.
    SetFirstMoveEntry({0, 0, 0}, {0, kCloseDrop - scrolled, 0});
    m_Dealy = dealy;
    FadeOut(std::move(callBack));
}

void StorePanel::Refresh() {
    GameDataManager* data = GameDataManager::Instance();
    for (const auto& [type, card] : m_SkinList) {
        // Ownership is read afresh for each card, because using one skin or spending coins can
        // change the badge or red dot on others.
        if (card != nullptr)
            card->SkinState(data->SkinState(type));
    }
}

void StorePanel::ShowHit() {
    // m_Tweener stays set from here until the shrink completes, so further calls during that time
    // neither restart nor lengthen the hint.
    if (m_Tweener || m_Hit == nullptr || m_HitText == nullptr)
        return;
    m_Tweener = true;
    m_Hit->SetActive(true);
    engine::TweenRunner& tweens = *engine::Current().tweens;
    tweens.KillTweensOf(*m_HitText);
    m_HitText->SetLocalScale({0, 0, 0});
    // Grows for 0.4 seconds, rests for 1 and shrinks for 0.4, about 1.8 in all. The shrink is
    // started from the first tween's completion, and only its own completion hides the hint and
    // lets the next one in.
    tweens.ScaleLocal(*m_HitText, {1, 1, 1}, kHitPopTime).OnComplete([this] {
        engine::Current()
            .tweens->ScaleLocal(*m_HitText, {0, 0, 0}, kHitPopTime)
            .SetDelay(kHitShowTime)
            .OnComplete([this] {
                m_Hit->SetActive(false);
                m_Tweener = false;
            });
    });
}
