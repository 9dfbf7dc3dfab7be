#pragma once

// The settings panel's choices as the flow makes them, each taking effect at once.
namespace comfort_choices {

// Device, then each language of ComfortSettings::kLanguages, then the device again.
void NextLanguage();
void ToggleSound();
void ToggleShake();
// Normal, fast, reduced motion, normal.
void NextPace();
void ToggleLargeText();
void ToggleValueShapes();
// At start-up, once the progress record is loaded: the stored language choice replaces the
// device's (or the command line's) language.
void ApplyStoredLanguage();

}  // namespace comfort_choices
