/*
 * Floats "+num" labels by chaining tweens on the label's object: a delayed move together with a
 * fade-in, then a fade-out that ends by deactivating the object. The public Show methods set the
 * text and choose the label and path, and ShowMoney runs the animation for all of them. OnDisable
 * cuts the chain short for the two labels that Awake hides.
 */
#include "game/unreached/MoneyAnimManager.h"

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/core/debug_manager.h"
#include "game/feedback/CurrentTweens.h"
#include "game/panels/GameUIManager.h"

namespace {

void Hide(engine::TextLabel* label) {
    if (label != nullptr)
        label->Owner().SetActive(false);
}

std::string Plus(int num) {
    return "+" + std::to_string(num);
}

}  // namespace

void MoneyAnimManager::OnCopied(const engine::CopyMap& map) {
    m_GetMoney = map.Remap(m_GetMoney);
    m_Money = map.Remap(m_Money);
    m_HomeMoney = map.Remap(m_HomeMoney);
}

void MoneyAnimManager::Awake() {
    Hide(m_Money);
    Hide(m_GetMoney);
}

// Without the second kill, the fade-out started by completing the fade-in would go on running on a
// label that is already hidden.
void MoneyAnimManager::OnDisable() {
    engine::TweenRunner* tweens = CurrentTweens();
    for (engine::TextLabel* label : {m_Money, m_GetMoney}) {
        if (label == nullptr)
            continue;
        if (tweens != nullptr) {
            tweens->KillTweensOf(label->Owner(), /*complete=*/true);
            // The fade-in's completion has just started the fade-out: drop it too.
            tweens->KillTweensOf(label->Owner());
        }
        Hide(label);
    }
}

void MoneyAnimManager::ShowGetMoney(engine::Vec3 startOffset, engine::Vec3 endOffset,
                                    float duration) {
    ShowMoney(m_GetMoney, startOffset, endOffset, duration);
}

void MoneyAnimManager::ShowMoney(engine::TextLabel* label, engine::Vec3 startOffset,
                                 engine::Vec3 endOffset, float /*duration*/) {
    engine::TweenRunner* tweens = CurrentTweens();
    // Callers may pass a null label; it ends here with a log entry and no animation.
    if (label == nullptr || tweens == nullptr) {
        DebugManager::Instance()->LogError("MoneyAnimManager.ShowMoney has no label to float");
        return;
    }
    engine::SceneObject& object = label->Owner();
    object.SetActive(true);
    object.SetLocalPosition(startOffset);
    const engine::SceneObject* parent = object.Parent();
    const engine::TextLabel* parentLabel =
        parent != nullptr ? parent->GetComponent<engine::TextLabel>() : nullptr;
    // Alpha starts at 0 because the object is already active during the delay and would otherwise
    // show at its start position before the fade-in begins.
    engine::Color colour = parentLabel != nullptr ? parentLabel->color : label->color;
    colour.a = 0;
    label->color = colour;

    // With DelayShowTime and Duration both 1, the label waits unseen until 1, moves and fades in
    // until 2, and fades out in place until 3.
    tweens->MoveLocal(object, endOffset, Duration).SetDelay(DelayShowTime);
    // The callback runs after this method has returned, so it keeps copies of the duration and
    // ease; changing the fields meanwhile does not affect a label in flight. The captured object
    // is the label's owner, not a local, and has to outlive the tweens.
    const float fade = Duration;
    const engine::Ease fadeOutEase = outEase;
    tweens->TextAlpha(object, 1, fade)
        .SetEase(inEase)
        .SetDelay(DelayShowTime)
        .OnComplete([tweens, &object, fade, fadeOutEase] {
            tweens->TextAlpha(object, 0, fade).SetEase(fadeOutEase).OnComplete([&object] {
                object.SetActive(false);
            });
        });
}

void MoneyAnimManager::ShowDoubleMoney(int num) {
    if (m_GetMoney != nullptr)
        m_GetMoney->text = Plus(num);
    if (m_Money != nullptr)
        m_Money->text = Plus(num);
    ShowGetMoney(startPos, endPos, Duration);
    ShowMoney(m_Money, allStartPos, allEndPos, Duration);
}

void MoneyAnimManager::ShowAddMoney(int num) {
    const GameUIManager* ui = GameUIManager::Instance();
    // With no GameUIManager the home panel counts as closed, so m_Money is used.
    const bool home = ui != nullptr && ui->IsHomeState();
    engine::TextLabel* label = home ? m_HomeMoney : m_Money;
    if (label != nullptr)
        label->text = Plus(num);
    if (home)
        ShowMoney(label, homeStartPos, homeEndPos, Duration);
    else
        ShowMoney(label, allStartPos, allEndPos, Duration);
}
