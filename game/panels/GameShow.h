#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "game/skins/SkinType.h"

namespace engine {
class SceneObject;
}

// Animation entries of a panel. "Start" is always the shown state and "End" the hidden one.
// m_Object is a child object of the panel (not owned); entries without one are skipped.

// Moves m_Object between two local positions.
struct ShowMoveObject {
    engine::SceneObject* m_Object = nullptr;
    engine::Vec3 m_StartValue{};
    engine::Vec3 m_EndValue{};
    float m_Time = 0;
    float m_Delay = 0;
};

// Fades m_Object: an image takes the whole colour, a text label only its alpha.
struct ShowAphlaObject {
    engine::SceneObject* m_Object = nullptr;
    engine::Color m_StartColor{1, 1, 1, 1};
    engine::Color m_EndColor{1, 1, 1, 1};
    float m_Time = 0;
    float m_Delay = 0;
};

// Scales m_Object between two local scales.
struct ShowScaleObject {
    engine::SceneObject* m_Object = nullptr;
    engine::Vec3 m_StartScale{};
    engine::Vec3 m_EndScale{};
    float m_Time = 0;
    float m_Delay = 0;
};

// Base of every panel: a component on the panel's root object that owns its entrance and exit.
// The entrance snaps every entry to its hidden value, activates the panel and tweens the entries
// to their shown values; the exit tweens them back and deactivates the panel at the end. Each
// transition's callback runs once, from the tween tick, when its completion timer fires (never
// inside Open or Close, even with no entries).
//
// UIState: the panel is open (from the start of an entrance until the start of the next exit).
// Tweener: a transition is running. An entrance asked for while one runs is ignored (its
// callback dropped), and so is an exit asked for while one runs; the other kind interrupts.
// An interrupted transition's tweens and timer keep running and its own callback still runs;
// each transition keeps its own callback, so a later one never runs an earlier one's early.
class GameShow : public engine::Behaviour {
  public:
    float m_Dealy = 0;
    std::vector<ShowMoveObject> m_ShowList;
    std::vector<ShowAphlaObject> m_ShowAphlaList;
    std::vector<ShowScaleObject> m_ShowScaleList;
    engine::Ease m_inEase = engine::Ease::OutQuad;
    engine::Ease m_outEase = engine::Ease::InQuad;

    bool Tweener() const { return m_Tweener; }
    bool UIState() const { return m_UIState; }

    // Closed and inactive: Out(), then Hide().
    virtual void Init();
    // Snaps every entry to its shown value.
    virtual void In();
    // Snaps every entry to its hidden value.
    virtual void Out();
    // Starts the entrance (ignored while an entrance runs).
    virtual void FadeIn(std::function<void()> callBack);
    // Starts the exit (ignored while an exit runs).
    virtual void FadeOut(std::function<void()> callBack);
    // Activates the panel's root object.
    virtual void Show();
    // Deactivates the panel's root object.
    virtual void Hide();
    // Refresh(), then the entrance with every tween delayed by `dealy` seconds.
    virtual void Open(std::function<void()> callBack, float dealy);
    // The exit with every tween delayed by `dealy` seconds.
    virtual void Close(std::function<void()> callBack, float dealy);
    // Fills the panel from game data; empty here.
    virtual void Refresh();
    // A skin was bought: refreshes the panel when it is open.
    virtual void UnlockSkin(SkinType type);

    // The tween builders of the entrance and the exit; each starts the completion timer, which
    // runs `callBack` once when the transition's last tween has ended.
    void FadeInAction(std::function<void()> callBack);
    void FadeOutAction(std::function<void()> callBack);

    // Configuration aid: every move entry's shown and hidden values become its object's
    // current local position.
    void Load();
    // Configuration aid: drops the entries whose object is missing.
    void ClearConfig();

    void OnCopied(const engine::CopyMap& map) override;

  protected:
    GameShow() = default;
    GameShow(const GameShow& other);

    // Runs `transition` (an entrance or exit started now) with the first entry of `list` held
    // at its shown value: that object stays fully shown through it. For a panel that takes the
    // screen over from another one without a bare frame in between.
    template <class Entry, class Transition>
    static void WithFirstEntryHeld(std::vector<Entry>& list, Transition transition);

  private:
    void Snap(bool shown);
    // Runs `done` once after `seconds`, from the tween tick.
    float TweenEntries(bool entering);
    void StartCompletionTimer(float seconds, std::function<void()> done);
    void CompleteFadeIn(uint64_t transition, const std::function<void()>& callBack);
    void CompleteFadeOut(uint64_t transition, const std::function<void()>& callBack);

    bool m_Tweener = false;
    bool m_UIState = false;
    // Numbers the transitions, so that only the latest one's completion ends the running state.
    uint64_t m_Transition = 0;
};

namespace game_show_detail {
inline void Hold(ShowMoveObject& e) {
    e.m_EndValue = e.m_StartValue;
}
// A held fade takes no time either: it does not keep the transition going past the others.
inline void Hold(ShowAphlaObject& e) {
    e.m_EndColor = e.m_StartColor;
    e.m_Time = 0;
}
inline void Hold(ShowScaleObject& e) {
    e.m_EndScale = e.m_StartScale;
}
}  // namespace game_show_detail

// The entries' hidden values are read as the transition starts, so they are put back at once.
template <class Entry, class Transition>
void GameShow::WithFirstEntryHeld(std::vector<Entry>& list, Transition transition) {
    if (list.empty()) {
        transition();
        return;
    }
    const Entry saved = list.front();
    game_show_detail::Hold(list.front());
    transition();
    list.front() = saved;
}
