#pragma once

#include <functional>
#include <map>

#include "engine/base/math.h"
#include "game/panels/GameShow.h"
#include "game/skins/SkinType.h"

namespace engine {
class SceneObject;
}
class Skin;
class StoreScroll;

// The skin store: one card per catalogue entry in a scrollable grid, and a not-enough-coins
// hint that pops in and out.
class StorePanel : public engine::Copyable<StorePanel, GameShow> {
  public:
    static constexpr float kHitPopTime = 0.4f;
    static constexpr float kHitShowTime = 1.0f;
    static constexpr float kCloseDrop = -568;

    engine::SceneObject* m_SkinRoot = nullptr;
    Skin* m_Skin = nullptr;
    engine::SceneObject* m_Hit = nullptr;
    engine::SceneObject* m_HitText = nullptr;
    std::map<SkinType, Skin*> m_SkinList;
    bool m_Tweener = false;

    // The card grid: columns, the distance between card centres and the first card's place
    // in m_SkinRoot.
    int m_Columns = 2;
    engine::Vec3 m_CellSize{270, 400, 0};
    engine::Vec3 m_FirstCell{-135, 0, 0};
    // Room under the last row, so its names scroll clear of the screen's bottom edge.
    float m_BottomPadding = 0;
    StoreScroll* m_Scroll = nullptr;

    void Init() override;
    void Open(std::function<void()> callBack, float dealy) override;
    void Close(std::function<void()> callBack, float dealy) override;
    // On a desktop, Escape closes the store once it is in, as its close button does.
    void Update(float deltaTime) override;
    void Refresh() override;
    // The not-enough-coins hint; ignored while one is showing.
    void ShowHit();
    // The bought skin's card celebrates its unlock.
    void CelebrateUnlock(SkinType type);

  private:
    void AddCards();
    void SetFirstMoveEntry(engine::Vec3 start, engine::Vec3 end);
};
