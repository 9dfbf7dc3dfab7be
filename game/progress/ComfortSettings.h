#pragma once

#include <string>

#include "game/core/singleton.h"
#include "game/localization/LanguageChangeEvent.h"

namespace engine {
class SettingsStore;
}

// How much the screen moves: panel transitions at their set pace, at twice the pace, or
// reduced (no screen shake, no particles, short fades instead of slides). The rules' timing is
// the same in all three.
enum class AnimationPace : int { Normal = 0, Fast = 1, Reduced = 2 };

// The player's comfort choices that the progress record does not hold, each under a key of its
// own and written the moment it changes (the sound and shake switches stay in the progress
// record). Loaded with the progress record at start; a value the game cannot use reads as its
// default.
class ComfortSettings : public Singleton<ComfortSettings> {
  public:
    // A language tag ("en", "zh-Hans", "zh-Hant", "ko"), or empty to follow the device.
    static constexpr const char* kLanguageKey = "C_LANGUAGECHOICE";
    static constexpr const char* kPaceKey = "C_ANIMATIONPACE";
    static constexpr const char* kLargeTextKey = "C_LARGETEXT";
    static constexpr const char* kValueShapesKey = "C_VALUESHAPES";
    // The tags the language choice takes, in the order the settings panel offers them.
    static constexpr const char* kLanguages[] = {"en", "zh-Hans", "zh-Hant", "ko"};
    // Text scale of large text.
    static constexpr float kLargeTextScale = 1.15f;

    // Reads every choice from the store; without a store every choice takes its default.
    void Load(const engine::SettingsStore* store);

    const std::string& Language() const { return m_Language; }
    AnimationPace Pace() const { return m_Pace; }
    bool ReducedMotion() const { return m_Pace == AnimationPace::Reduced; }
    // How long panel transitions take compared with their set times.
    float TransitionScale() const;
    bool LargeText() const { return m_LargeText; }
    float TextScale() const { return m_LargeText ? kLargeTextScale : 1.0f; }
    // Bricks carry a shape per value besides their colour.
    bool ValueShapes() const { return m_ValueShapes; }

    // Each stores its value at once (a failed write is logged by the store; the choice still
    // holds for this run) and raises OnChange.
    void SetLanguage(const std::string& tag);
    void SetPace(AnimationPace pace);
    void SetLargeText(bool on);
    void SetValueShapes(bool on);

    LanguageChangeEvent OnChange;

    // Back to the defaults, for a new run in the same process.
    static void ResetInstance() { _instance.reset(); }

  private:
    void Store(const char* key, int value);

    std::string m_Language;
    AnimationPace m_Pace = AnimationPace::Normal;
    bool m_LargeText = false;
    bool m_ValueShapes = false;
};
