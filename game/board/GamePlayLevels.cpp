// The next waiting value and the speed-level notice.
#include "engine/app/context.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "engine/tween/tween_runner.h"
#include "game/board/GamePlayManager.h"
#include "game/feedback/TextTweener.h"
#include "game/localization/Localization.h"

namespace {

constexpr float kNoticePulseSeconds = 2.0f;
constexpr float kNoticeFadeDelay = 2.0f;
constexpr float kNoticeFadeSeconds = 2.0f;
// The big-number notice state once the 4096 or 8192 notice was shown.
constexpr int kBigNoticeShown = 2;

}  // namespace

int GamePlayManager::NextValue() {
    // The rule reads m_Round, so the outside fact has to be in it first.
    TakeOutsideFacts();
    // Each call uses up one draw of the waiting-brick stream.
    return rules::NextValue(m_Round, RulesConfig(), m_Streams.NextWaiting());
}

void GamePlayManager::SetLevelUpContent(bool Leapfrogto) {
    m_isOpenLevelUpTip = true;
    if (m_LevelUpText != nullptr) {
        m_LevelUpText->text = Localization::instance()->GetLable(
            Leapfrogto ? "SPEEDLEVELUPTIP2" : "SPEEDLEVELUPTIP", 0);
    }
    // At this notice state the banner shows at once; otherwise the tip stays pending until
    // LevelUpTween is called, as StartWait does with the first shot.
    if (m_Round.noticeShown == kBigNoticeShown)
        LevelUpTween();
}

void GamePlayManager::LevelUpTween() {
    if (!m_Setup.config.speedLevels || !m_isOpenLevelUpTip)
        return;
    // Cleared first, so one prepared tip is shown once.
    m_isOpenLevelUpTip = false;
    ShowBanner();
}

void GamePlayManager::ShowBanner() {
    if (m_levelBg == nullptr)
        return;
    engine::SceneObject& background = m_levelBg->Owner();
    background.SetLocalScale({1, 1, 1});
    background.SetActive(true);
    if (m_LevelUpTweenr != nullptr)
        m_LevelUpTweenr->Show(kNoticePulseSeconds, 0);
    // The fade waits 2 seconds and takes 2, so the banner is gone about 4 seconds after it
    // appeared.
    engine::Current()
        .tweens->ImageAlpha(background, 0, kNoticeFadeSeconds)
        .SetDelay(kNoticeFadeDelay)
        .OnStart([this] {
            if (m_LevelUpTweenr != nullptr)
                m_LevelUpTweenr->Stop();
        })
        .OnComplete([this] {
            if (m_levelBg == nullptr)
                return;
            // ShowBanner does not set the alpha itself, so it is put back here, or the next banner
            // would start out transparent.
            m_levelBg->color.a = 1;
            m_levelBg->Owner().SetActive(false);
        });
}
