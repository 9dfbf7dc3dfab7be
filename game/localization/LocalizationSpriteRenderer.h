#pragma once

#include <string>

#include "game/localization/LanguageFollower.h"

// LocalizationImage for a world sprite: its object's SpriteRenderer shows the sprite named
// after the current language.
class LocalizationSpriteRenderer
    : public engine::Copyable<LocalizationSpriteRenderer, LanguageFollower> {
  public:
    std::string path;
    std::string spriteName;

    void OnChangeLanguage() override;
};
