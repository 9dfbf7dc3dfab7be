#pragma once

#include "engine/base/math.h"
#include "engine/tween/ease.h"
#include "game/core/scene_singleton.h"

namespace engine {
class TextLabel;
}

// Floating plus-sign coin labels: after DelayShowTime a label moves along its path while it
// fades in over Duration, then fades out over Duration and hides. Its colour is that of the
// label on its parent object.
class MoneyAnimManager : public SceneSingleton<MoneyAnimManager> {
  public:
    static inline float DelayShowTime = 1;
    float Duration = 1;
    engine::Vec3 startPos{};
    engine::Vec3 endPos{};
    engine::Vec3 allStartPos{};
    engine::Vec3 allEndPos{};
    engine::Vec3 homeStartPos{-220, 0, 0};
    engine::Vec3 homeEndPos{-180, 0, 0};
    engine::Ease inEase = engine::Ease::OutQuart;
    engine::Ease outEase = engine::Ease::InQuart;
    engine::TextLabel* m_GetMoney = nullptr;
    engine::TextLabel* m_Money = nullptr;
    engine::TextLabel* m_HomeMoney = nullptr;

    void OnCopied(const engine::CopyMap& map) override;

    // Hides the two game-over labels. It is the whole creation step: the manager registers on
    // its first Instance() access, not here.
    void Awake() override;
    // Ends the fades of the two game-over labels at once and hides them.
    void OnDisable() override;

    // Floats m_GetMoney; `duration` is not used (every step takes Duration).
    void ShowGetMoney(engine::Vec3 startOffset, engine::Vec3 endOffset, float duration);
    // Floats `label`; `duration` is not used.
    void ShowMoney(engine::TextLabel* label, engine::Vec3 startOffset, engine::Vec3 endOffset,
                   float duration);
    // "+num" on m_GetMoney and m_Money, each along its own path.
    void ShowDoubleMoney(int num);
    // "+num" on the home panel's label while it is open, else on m_Money.
    void ShowAddMoney(int num);
};
