#include "game/panels/GameShow.h"

#include <algorithm>
#include <utility>

#include "engine/app/context.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "engine/tween/tween_runner.h"
#include "game/progress/ComfortSettings.h"

namespace {

// Fades start this much later on exit than their entries say, so moves lead the fade.
constexpr float kExitFadeLag = 0.2f;

engine::TweenRunner& Tweens() {
    return *engine::Current().tweens;
}

// An image takes the whole colour, a label only its alpha, so a text keeps the colour it was given
// elsewhere. An object with both gets both.
void SetFadeColor(engine::SceneObject& object, engine::Color color) {
    if (auto* image = object.GetComponent<engine::Image>())
        image->color = color;
    if (auto* label = object.GetComponent<engine::TextLabel>())
        label->color.a = color.a;
}

// Splits images and labels as SetFadeColor does, so a fade ends on the same look that Snap sets
// directly.
void TweenFadeColor(engine::SceneObject& object, engine::Color color, float time, float delay,
                    engine::Ease ease) {
    if (object.GetComponent<engine::Image>() != nullptr)
        Tweens().ImageColor(object, color, time).SetDelay(delay).SetEase(ease);
    if (object.GetComponent<engine::TextLabel>() != nullptr)
        Tweens().TextAlpha(object, color.a, time).SetDelay(delay).SetEase(ease);
}

}  // namespace

// Copies the configuration only. The transition state is left out, because a transition running on
// the source has its tweens and timer there and would never finish for the copy.
GameShow::GameShow(const GameShow& other)
    : engine::Behaviour(other),
      m_Dealy(other.m_Dealy),
      m_ShowList(other.m_ShowList),
      m_ShowAphlaList(other.m_ShowAphlaList),
      m_ShowScaleList(other.m_ShowScaleList),
      m_inEase(other.m_inEase),
      m_outEase(other.m_outEase) {}

// The copied entries still point at the source's objects; remapping them makes the copy animate
// its own.
void GameShow::OnCopied(const engine::CopyMap& map) {
    for (auto& entry : m_ShowList)
        entry.m_Object = map.Remap(entry.m_Object);
    for (auto& entry : m_ShowAphlaList)
        entry.m_Object = map.Remap(entry.m_Object);
    for (auto& entry : m_ShowScaleList)
        entry.m_Object = map.Remap(entry.m_Object);
}

// Leaves the panel inactive and already in its hidden layout.
void GameShow::Init() {
    Out();
    Hide();
}

void GameShow::In() {
    Snap(true);
}

void GameShow::Out() {
    Snap(false);
}

// In each list the start value is the shown state and the end value the hidden one, whichever way
// the panel is moving.
void GameShow::Snap(bool shown) {
    for (const auto& entry : m_ShowList) {
        if (entry.m_Object != nullptr)
            entry.m_Object->SetLocalPosition(shown ? entry.m_StartValue : entry.m_EndValue);
    }
    for (const auto& entry : m_ShowAphlaList) {
        if (entry.m_Object != nullptr)
            SetFadeColor(*entry.m_Object, shown ? entry.m_StartColor : entry.m_EndColor);
    }
    for (const auto& entry : m_ShowScaleList) {
        if (entry.m_Object != nullptr)
            entry.m_Object->SetLocalScale(shown ? entry.m_StartScale : entry.m_EndScale);
    }
}

void GameShow::FadeIn(std::function<void()> callBack) {
    // A second call during an entrance is ignored and its callback dropped. A panel that is fully
    // shown passes this test and plays its entrance again.
    if (m_Tweener && m_UIState)
        return;
    m_Tweener = true;
    m_UIState = true;
    // The hidden layout is set before the root becomes active, so the panel does not appear in its
    // final place before the tweens begin.
    Out();
    Show();
    FadeInAction(std::move(callBack));
}

void GameShow::FadeOut(std::function<void()> callBack) {
    // Only a repeated exit is ignored; an exit during an entrance goes on from wherever the
    // entries are by then.
    if (m_Tweener && !m_UIState)
        return;
    m_Tweener = true;
    FadeOutAction(std::move(callBack));
    m_UIState = false;
}

// Tweens every entry towards its shown values (entering) or its hidden ones, and returns how
// long the transition takes. Exits start their fades a little later; scales use fixed eases.
// The player's animation pace scales every time (reduced motion also makes slides and scales
// jump, leaving short fades); the caller's own delay stays.
float GameShow::TweenEntries(bool entering) {
    const engine::Ease ease = entering ? m_inEase : m_outEase;
    const ComfortSettings& comfort = *ComfortSettings::instance();
    const float pace = comfort.TransitionScale();
    const float motion = comfort.ReducedMotion() ? 0.0f : pace;
    const float fadeLag = entering ? 0.0f : kExitFadeLag;
    float total = 0;
    for (const auto& entry : m_ShowList) {
        if (entry.m_Object == nullptr)
            continue;
        const float delay = entry.m_Delay * motion + m_Dealy;
        total = std::max(total, entry.m_Time * motion + delay);
        Tweens()
            .MoveLocal(*entry.m_Object, entering ? entry.m_StartValue : entry.m_EndValue,
                       entry.m_Time * motion)
            .SetEase(ease)
            .SetDelay(delay);
    }
    for (const auto& entry : m_ShowAphlaList) {
        if (entry.m_Object == nullptr)
            continue;
        const float delay = (entry.m_Delay + fadeLag) * pace + m_Dealy;
        total = std::max(total, entry.m_Time * pace + delay);
        TweenFadeColor(*entry.m_Object, entering ? entry.m_StartColor : entry.m_EndColor,
                       entry.m_Time * pace, delay, ease);
    }
    for (const auto& entry : m_ShowScaleList) {
        if (entry.m_Object == nullptr)
            continue;
        const float delay = entry.m_Delay * motion + m_Dealy;
        total = std::max(total, entry.m_Time * motion + delay);
        Tweens()
            .ScaleLocal(*entry.m_Object, entering ? entry.m_StartScale : entry.m_EndScale,
                        entry.m_Time * motion)
            .SetEase(entering ? engine::Ease::InOutBack : engine::Ease::InBack)
            .SetDelay(delay);
    }
    return total;
}

void GameShow::FadeInAction(std::function<void()> callBack) {
    const float total = TweenEntries(true);
    // The timer carries its own number, so its completion can tell whether another transition has
    // begun since.
    const uint64_t transition = ++m_Transition;
    StartCompletionTimer(total, [this, transition, callBack = std::move(callBack)] {
        CompleteFadeIn(transition, callBack);
    });
}

void GameShow::FadeOutAction(std::function<void()> callBack) {
    const float total = TweenEntries(false);
    const uint64_t transition = ++m_Transition;
    StartCompletionTimer(total, [this, transition, callBack = std::move(callBack)] {
        CompleteFadeOut(transition, callBack);
    });
}

// A number tween bound to the panel's root: it runs whether or not the root is active, is
// first advanced by the next tween tick (so a zero total fires there), and is dropped with the
// root. It moves nothing, so no panel layout is disturbed by it.
void GameShow::StartCompletionTimer(float seconds, std::function<void()> done) {
    Tweens()
        .Value(Owner(), 0, 1, seconds, [](float) {})
        .KeepRunningWhileInactive()
        .OnComplete(std::move(done));
}

void GameShow::CompleteFadeIn(uint64_t transition, const std::function<void()>& callBack) {
    // The callback runs before the comparison because it may start a transition itself. If it
    // closes the panel during completion 4, the number becomes 5 and m_Tweener stays true for the
    // exit.
    if (callBack)
        callBack();
    if (transition == m_Transition)
        m_Tweener = false;
}

// An exit that a later transition interrupted leaves the panel as it is: an entrance that
// followed owns the panel now, and a later exit hides it when it ends.
void GameShow::CompleteFadeOut(uint64_t transition, const std::function<void()>& callBack) {
    // Called while the panel is still active, so a following panel can be opened before this one
    // disappears; reopening this panel here also prevents the Hide below.
    if (callBack)
        callBack();
    if (transition != m_Transition)
        return;
    m_Tweener = false;
    Hide();
}

void GameShow::Show() {
    Owner().SetActive(true);
}

void GameShow::Hide() {
    Owner().SetActive(false);
}

void GameShow::Open(std::function<void()> callBack, float dealy) {
    // Contents are brought up to date before anything becomes visible. This happens even when
    // FadeIn then ignores the call.
    Refresh();
    m_Dealy = dealy;
    FadeIn(std::move(callBack));
}

void GameShow::Close(std::function<void()> callBack, float dealy) {
    // The delay is added to every entry of the exit, and so to the moment the callback runs.
    m_Dealy = dealy;
    FadeOut(std::move(callBack));
}

void GameShow::Refresh() {}

void GameShow::UnlockSkin(SkinType /*type*/) {
    // A hidden panel can skip this, since its next Open refreshes it anyway.
    if (m_UIState)
        Refresh();
}

// Takes the present layout as the shown one. The hidden position starts out equal to it, so a move
// entry stays still until its end value is changed; fades and scales are not touched.
void GameShow::Load() {
    for (auto& entry : m_ShowList) {
        if (entry.m_Object == nullptr)
            continue;
        entry.m_StartValue = entry.m_Object->LocalPosition();
        entry.m_EndValue = entry.m_StartValue;
    }
}

// Drops entries without an object; the transitions skip those anyway, so the animation stays the
// same.
void GameShow::ClearConfig() {
    auto missing = [](const auto& entry) { return entry.m_Object == nullptr; };
    std::erase_if(m_ShowList, missing);
    std::erase_if(m_ShowAphlaList, missing);
    std::erase_if(m_ShowScaleList, missing);
}
