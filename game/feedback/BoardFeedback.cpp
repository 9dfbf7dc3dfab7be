#include "game/feedback/BoardFeedback.h"

#include "engine/scene/scene_object.h"
#include "game/feedback/EffectManager.h"
#include "game/feedback/FeedbackTemplates.h"
#include "game/feedback/ScoreHitManager.h"
#include "game/feedback/ShakeManager.h"

namespace {

// A short thump the player feels: about a sixth of a brick, over three shake steps.
constexpr float kShakeSeconds = 0.3f;
constexpr engine::Vec3 kShakeStrength{14, 16, 0};
// A pop-up starts 280 units above the point it is shown for; its parent sits 62 units less
// low, so it starts clear of the merged brick's digits (its tag's lower edge at the top of the
// brick's face): the value just made shows at once, also in a chain.
constexpr engine::Vec3 kPopupParent{0, -218, 0};

}  // namespace

BoardFeedback BuildBoardFeedback(engine::SceneObject& shaken, engine::SceneObject& board,
                                 engine::SceneObject& contentRoot) {
    BoardFeedback feedback;
    feedback.shake = &shaken.AddComponent<ShakeManager>();
    feedback.shake->m_ShakeTime = kShakeSeconds;
    feedback.shake->m_ShakeValue = kShakeStrength;

    engine::SceneObject& hits = board.CreateChild("ScoreHits");
    hits.SetLocalPosition(kPopupParent);
    feedback.scoreHits = &hits.AddComponent<ScoreHitManager>();
    feedback.scoreHits->m_ScoreHit = &BuildScorePopupTemplate(hits);

    engine::SceneObject& effects = contentRoot.CreateChild("Effects");
    feedback.effects = &effects.AddComponent<EffectManager>();
    feedback.effects->m_EffectRoot = &effects;
    feedback.effects->m_Effect = &BuildMergeBurstTemplate(effects);
    feedback.effects->m_FireEffect = &BuildFireworks(board);
    return feedback;
}
