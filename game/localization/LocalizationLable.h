#pragma once

#include <string>

#include "game/localization/LanguageFollower.h"

// Shows the text of `key` (formatted with `value`) from sheet `sheetIndex` on its object's text
// label, in the current language. With isFontModefy, devices whose language is not Chinese or
// Simplified Chinese get the font size EnFontSize.
class LocalizationLable : public engine::Copyable<LocalizationLable, LanguageFollower> {
  public:
    std::string key;
    std::string value;
    int sheetIndex = 0;
    bool isFontModefy = false;
    int EnFontSize = 57;

    void OnChangeLanguage() override;
};
