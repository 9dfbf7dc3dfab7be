#pragma once

#include <string_view>

#include "game/localization/LanguageFollower.h"

namespace engine {
class SceneObject;
}
class LocalizationLable;

// For labels whose key changes at run time (store card names, the tip): on a Korean device,
// shows the Korean text of the key that the object's LocalizationLable holds now (formatted
// with its value), every time the label refreshes. Add it after the LocalizationLable so it
// refreshes after it.
class KoreanKeyText : public engine::Copyable<KoreanKeyText, LanguageFollower> {
  public:
    void OnChangeLanguage() override;
};

// Makes the label on `object` follow its key in Korean as it changes: its first-frame Korean
// text (of the key it was built with) is switched off for a KoreanKeyText.
void FollowKeyInKorean(engine::SceneObject& object);

// Shows `key` on the label, formatted with `value`, in the device's language (Korean included,
// see above).
void ShowKey(LocalizationLable& lable, std::string_view key, std::string_view value = {});
