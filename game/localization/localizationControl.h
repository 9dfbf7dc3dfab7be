#pragma once

#include "game/localization/KoreanTextControl.h"

// At its first frame, shows text[1] (its Korean text, "/" for line breaks) on a Korean device.
class localizationControl : public engine::Copyable<localizationControl, KoreanTextControl> {
  public:
    void Start() override;
    void localStart();
};
