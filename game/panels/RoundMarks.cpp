#include "game/panels/RoundMarks.h"

#include <algorithm>
#include <string>

#include "engine/app/context.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "engine/tween/tween_runner.h"
#include "game/localization/KoreanKeyText.h"
#include "game/localization/LocalText.h"
#include "game/localization/LocalizationLable.h"
#include "game/panels/TextWrap.h"

namespace {

// The new-best badge's spring: from a fifth of its size once the panel is in, then beats.
constexpr float kPopFrom = 0.2f;
constexpr float kPopDelay = 0.35f;
constexpr float kPopSeconds = 0.55f;
constexpr float kBeatScale = 1.12f;
constexpr float kBeatSeconds = 0.25f;
constexpr int kBeats = 3;

}  // namespace

void RoundMarks::Show(int score, int best) {
    const RoundStanding standing = m_Standing ? m_Standing() : RoundStanding{};
    if (m_SecondCaption != nullptr)
        ShowKey(*m_SecondCaption, standing.challenge ? "CHALLENGER" : "BEST");
    if (m_SecondScore != nullptr)
        m_SecondScore->text = std::to_string(standing.challenge ? standing.challengerScore : best);
    if (standing.challenge) {
        const int lead = score - standing.challengerScore;
        ShowBadge(lead > 0 ? "CHALLENGEWON" : lead < 0 ? "CHALLENGELOST" : "CHALLENGETIE", 0);
    } else if (standing.newBest && score >= best) {
        // Best of its mode and of the best score shown under it (which may be older than the
        // record book).
        ShowBadge("NEWBEST", 0);
        CelebrateNewBest();
    } else if (standing.topPlace > 0) {
        ShowBadge("TOPPLACE", standing.topPlace);
    } else {
        ShowBadge(nullptr, 0);
    }
}

// A new best is a moment of its own: once the panel is in, its badge springs up from small
// to larger than its size, and beats a few times before it rests.
void RoundMarks::CelebrateNewBest() {
    engine::TweenRunner* tweens = engine::HasCurrent() ? engine::Current().tweens : nullptr;
    if (m_Badge == nullptr || tweens == nullptr)
        return;
    engine::SceneObject& badge = m_Badge->Owner();
    tweens->KillTweensOf(badge);
    badge.SetLocalScale({kPopFrom, kPopFrom, 1});
    tweens->ScaleLocal(badge, {1, 1, 1}, kPopSeconds)
        .SetDelay(kPopDelay)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([tweens, &badge] {
            tweens->ScaleLocal(badge, {kBeatScale, kBeatScale, 1}, kBeatSeconds)
                .SetLoops(kBeats * 2, engine::LoopType::Yoyo);
        });
}

void RoundMarks::ShowBadge(const char* key, int value) {
    if (m_Badge == nullptr)
        return;
    m_Badge->Owner().SetLocalScale({1, 1, 1});
    m_Badge->Owner().SetActive(key != nullptr);
    if (key == nullptr || m_BadgeText == nullptr)
        return;
    m_BadgeText->text = LocalText(key, std::to_string(value));
    const float width = EstimatedLineWidth(m_BadgeText->text, m_BadgeText->fontSize);
    m_Badge->size.x = std::min(m_BadgeMaxWidth, width + 2 * m_BadgePadding);
}
