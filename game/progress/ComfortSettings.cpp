/*
 * Holds the comfort choices in memory and mirrors them to the settings store. Load first sets the
 * defaults, then takes over the stored values that pass its checks, without raising OnChange. A
 * setter changes the member first, then writes it if a store is there, then raises OnChange, so a
 * listener already reads the new value.
 */
#include "game/progress/ComfortSettings.h"

#include <algorithm>
#include <iterator>

#include "engine/store/settings_store.h"
#include "game/core/current_store.h"
#include "game/progress/StoredValue.h"

namespace {

// The match is exact, case included: "zh-hans" is not known and ends up as empty.
bool KnownLanguage(const std::string& tag) {
    return std::find(std::begin(ComfortSettings::kLanguages), std::end(ComfortSettings::kLanguages),
                     tag) != std::end(ComfortSettings::kLanguages);
}

}  // namespace

void ComfortSettings::Load(const engine::SettingsStore* stored) {
    m_Language.clear();
    m_Pace = AnimationPace::Normal;
    m_LargeText = m_ValueShapes = false;
    if (stored == nullptr)
        return;
    const engine::SettingsStore& store = *stored;
    const std::string language = StoredString(store, kLanguageKey, "");
    m_Language = KnownLanguage(language) ? language : "";
    const int pace = StoredInt(store, kPaceKey, 0);
    // The range is checked before the cast, so a stored 3 or -1 reads as Normal.
    m_Pace = pace >= 0 && pace <= static_cast<int>(AnimationPace::Reduced)
                 ? static_cast<AnimationPace>(pace)
                 : AnimationPace::Normal;
    // Only 1 means on; a stored 2 reads as off.
    m_LargeText = StoredInt(store, kLargeTextKey, 0) == 1;
    m_ValueShapes = StoredInt(store, kValueShapesKey, 0) == 1;
}

// A factor on the set time: a transition of 0.4 s takes 0.2 s at Fast and 0.14 s at Reduced.
float ComfortSettings::TransitionScale() const {
    switch (m_Pace) {
        case AnimationPace::Fast:
            return 0.5f;
        case AnimationPace::Reduced:
            return 0.35f;
        case AnimationPace::Normal:
            break;
    }
    return 1;
}

void ComfortSettings::SetLanguage(const std::string& tag) {
    m_Language = KnownLanguage(tag) ? tag : "";
    if (engine::SettingsStore* store = CurrentStoreOrLog("ComfortSettings"))
        store->SetString(kLanguageKey, m_Language);
    OnChange.Raise();
}

void ComfortSettings::SetPace(AnimationPace pace) {
    m_Pace = pace;
    Store(kPaceKey, static_cast<int>(pace));
}

void ComfortSettings::SetLargeText(bool on) {
    m_LargeText = on;
    Store(kLargeTextKey, on ? 1 : 0);
}

void ComfortSettings::SetValueShapes(bool on) {
    m_ValueShapes = on;
    Store(kValueShapesKey, on ? 1 : 0);
}

// OnChange is raised without a store too, and also when the value is the same as before.
void ComfortSettings::Store(const char* key, int value) {
    if (engine::SettingsStore* store = CurrentStoreOrLog("ComfortSettings"))
        store->SetInt(key, value);
    OnChange.Raise();
}
