#include "game/feedback/ScoreTweener.h"

#include <string>

#include "engine/app/context.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/text_label.h"
#include "game/core/debug_manager.h"
#include "game/feedback/CurrentTweens.h"

namespace {

// Pop-ups start this far above the point they are shown for.
constexpr engine::Vec3 kRaise{0, 280, 0};
// The tag behind the points: padding and the width of one character, per unit of font size.
constexpr float kTagPadding = 30;
constexpr float kCharWidth = 0.6f;

}  // namespace

void ScoreTweener::OnCopied(const engine::CopyMap& map) {
    m_Score = map.Remap(m_Score);
    m_Backing = map.Remap(m_Backing);
}

void ScoreTweener::Show(int number, engine::Vec3 pos) {
    if (m_Score != nullptr) {
        m_Score->text = "+" + std::to_string(number);
        if (m_Backing != nullptr)
            m_Backing->size.x = kTagPadding + kCharWidth * m_Score->fontSize *
                                                  static_cast<float>(m_Score->text.size());
    }
    Owner().SetLocalPosition(pos + kRaise);
    Owner().SetLocalScale({1, 1, 1});
    Tweener();
}

void ScoreTweener::Tweener() {
    engine::SceneObject& popup = Owner();
    engine::TweenRunner* tweens = CurrentTweens();
    if (m_Score == nullptr || tweens == nullptr) {
        DebugManager::Instance()->LogError("ScoreTweener.Tweener no label to move");
        popup.GetScene().Destroy(popup);
        return;
    }
    tweens->MoveLocal(m_Score->Owner(), popup.LocalPosition() + m_Offset, m_time)
        .OnComplete([&popup] { popup.GetScene().Destroy(popup); });
}
