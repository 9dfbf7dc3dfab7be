/*
 * Shows a waiting notice while no rewarded video is loaded. Open starts three things that run side
 * by side: the endless spinner, the delayed close button and a check repeated each frame. Close
 * ends all three before the panel leaves.
 */
#include "game/panels/GameOverWatch.h"

#include "engine/app/context.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "engine/tween/tween_runner.h"
#include "game/ads/AdManager.h"
#include "game/localization/Localization.h"
#include "game/panels/GameUIManager.h"
#include "game/panels/TextWrap.h"

void GameOverWatch::Open(std::function<void()> /*callBack*/, float /*dealy*/) {
    // Over another screen the request is dropped before any state changes.
    if (!GameUIManager::Instance()->IsHomeOrGmaeOver())
        return;
    GameShow::Open(nullptr, 0);
    engine::Context& context = engine::Current();
    if (m_chrysanthemum != nullptr) {
        // The old spin is ended and the angle reset, so reopening does not leave two tweens
        // turning one object.
        loadingTweener.Kill();
        m_chrysanthemum->SetLocalRotation(0);
        loadingTweener =
            context.tweens
                ->RotateLocal(*m_chrysanthemum, -360, kSpinTime, engine::RotateMode::FullTurn)
                .SetEase(ease)
                .SetLoops(-1, engine::LoopType::Restart)
                .Handle();
    }
    if (m_loading != nullptr)
        m_loading->SetActive(true);
    if (m_close != nullptr)
        m_close->SetActive(false);
    m_bfetch = true;
    if (m_fetchTip != nullptr)
        m_fetchTip->text = WrapToWidth(Localization::instance()->GetLable("WATCHTIP", 0),
                                       m_fetchTip->fontSize, m_fetchTip->width);

    // Stopping the earlier wait keeps it from revealing the close button too soon after a
    // reopening.
    m_CloseButtonRoutine.Stop();
    m_CloseButtonRoutine = context.routines->WaitSeconds(Owner(), kCloseButtonDelay, [this] {
        if (m_close != nullptr)
            m_close->SetActive(true);
    });
    m_VideoWaitRoutine.Stop();
    WaitForVideo();
}

void GameOverWatch::WaitForVideo() {
    m_VideoWaitRoutine = engine::Current().routines->WaitFrame(Owner(), [this] {
        if (m_bfetch && AdManager::Instance()->IsRewardLoaded())
            m_bfetch = false;
        // Each wait covers one frame and is renewed here, also after m_bfetch has been cleared;
        // stopping the handle in Close breaks the chain.
        WaitForVideo();
    });
}

void GameOverWatch::Close(std::function<void()> /*callBack*/, float /*dealy*/) {
    loadingTweener.Kill();
    m_CloseButtonRoutine.Stop();
    m_VideoWaitRoutine.Stop();
    GameShow::Close(nullptr, 0);
}

void GameOverWatch::OnClickCloseWatch() {
    GameUIManager::Instance()->CloseGameOverWatch(nullptr, 0);
}
