#pragma once

#include "game/localization/LanguageFollower.h"

// For labels whose key changes at run time (store card names, the tip): on a Korean device,
// shows the Korean text of the key that the object's LocalizationLable holds now, every time
// the label refreshes. Add it after the LocalizationLable so it refreshes after it.
class KoreanKeyText : public engine::Copyable<KoreanKeyText, LanguageFollower> {
  public:
    void OnChangeLanguage() override;
};
