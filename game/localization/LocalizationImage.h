#pragma once

#include <string>

#include "game/localization/LanguageFollower.h"

// Shows on its object's image the sprite named after the current language (see
// LoadLocalizedSprite); a missing sprite leaves the image without one.
class LocalizationImage : public engine::Copyable<LocalizationImage, LanguageFollower> {
  public:
    std::string path;
    std::string spriteName;

    void OnChangeLanguage() override;
};
