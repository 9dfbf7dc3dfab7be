/*
 * Shows score gains as pop-ups copied from one template and can remove them all early. ShowScore
 * hands each copy to its ScoreTweener, which also destroys it when its rise ends.
 */
#include "game/feedback/ScoreHitManager.h"

#include <vector>

#include "engine/scene/scene.h"
#include "game/core/debug_manager.h"
#include "game/feedback/FeedbackTemplates.h"
#include "game/feedback/ScoreTweener.h"

void ScoreHitManager::ClearScores() {
    // Collected first, so that destroying does not disturb the child list being walked. The
    // template may be a child here too and has to survive.
    std::vector<engine::SceneObject*> popups;
    for (const auto& child : Owner().Children()) {
        if (child.get() != m_ScoreHit && child->GetComponent<ScoreTweener>() != nullptr)
            popups.push_back(child.get());
    }
    for (engine::SceneObject* popup : popups)
        Owner().GetScene().Destroy(*popup);
}

void ScoreHitManager::ShowScore(int score, engine::Vec3 pos) {
    if (m_ScoreHit == nullptr)
        m_ScoreHit = &BuildScorePopupTemplate(Owner());
    engine::Scene& scene = Owner().GetScene();
    engine::SceneObject& popup = scene.Instantiate(*m_ScoreHit, m_ScoreHit->Parent());
    ScoreTweener* tweener = popup.GetComponent<ScoreTweener>();
    if (tweener == nullptr) {
        DebugManager::Instance()->LogError(
            "ScoreHitManager.ShowScore template has no ScoreTweener");
        scene.Destroy(popup);
        return;
    }
    popup.SetActive(true);
    // Done before Show, which sets the position in the parent's local space.
    popup.SetParent(&Owner(), /*keepWorldPosition=*/true);
    tweener->Show(score, pos);
}
